/*
 * Measures text with a TrueType face and sets it into a box. Build() cuts the runs into words,
 * spaces and breaks, gathers these into lines, measures each line, then places pieces from the top
 * line down. LinkAt() searches those finished pieces. The two faces are shared by all layouts and
 * remember the advances they have looked up; when a face can't be loaded, fixed proportions of the
 * size stand in for its metrics.
 */
#include "platform/ui/TextLayout.h"

#include "platform/core/Log.h"

#include <stb_truetype.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <unordered_map>

namespace gb {
namespace {

// One font face, measured in font units and scaled per size.
struct Face {
    // stb_truetype keeps a pointer into these bytes instead of copying them, so they must stay in
    // place as long as info is used.
    std::vector<unsigned char> data;
    stbtt_fontinfo info{};
    bool loaded = false;
    int ascent = 0, descent = 0, lineGap = 0;   // font units; descent negative
    // Kept unscaled in font units, so one entry per code point serves every size.
    std::unordered_map<std::uint32_t, int> advances;

    explicit Face(const char* path) {
        std::ifstream in(path, std::ios::binary);
        data.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        if (data.empty() || !stbtt_InitFont(&info, data.data(), stbtt_GetFontOffsetForIndex(data.data(), 0))) {
            Log::Warn(std::string("font ") + path + " is missing; text is measured by estimate");
            return;
        }
        stbtt_GetFontVMetrics(&info, &ascent, &descent, &lineGap);
        // Guards scale(), which divides by this height.
        loaded = ascent - descent > 0;
    }
    // With an ascent of 1900 and a descent of -500, size 24 gives 24 / 2400 = 0.01 pixels per font
    // unit.
    float scale(float size) const { return size / static_cast<float>(ascent - descent); }
    int advance(std::uint32_t cp) {
        if (auto it = advances.find(cp); it != advances.end()) return it->second;
        int adv = 0, lsb = 0;
        stbtt_GetCodepointHMetrics(&info, static_cast<int>(cp), &adv, &lsb);
        advances.emplace(cp, adv);
        return adv;
    }
};

constexpr const char* kRegular = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr const char* kBold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

// Both files are read on the first call, whichever face it asks for, and stay loaded until the
// program ends.
Face& face(bool bold) {
    static Face regular(kRegular);
    static Face boldFace(kBold);
    return bold ? boldFace : regular;
}

// Decodes one UTF-8 sequence at s[i], advancing i; a bad byte reads as U+FFFD.
std::uint32_t nextCodepoint(std::string_view s, size_t& i) {
    const auto b0 = static_cast<unsigned char>(s[i++]);
    if (b0 < 0x80) return b0;
    const int extra = b0 >= 0xF0 ? 3 : b0 >= 0xE0 ? 2 : b0 >= 0xC0 ? 1 : -1;
    // A stray continuation byte or a sequence cut off by the end of the string uses up one byte
    // only, so decoding resumes at the next.
    if (extra < 0 || i + static_cast<size_t>(extra) > s.size()) return 0xFFFD;
    // The mask keeps the lead byte's payload: 0x1F, 0x0F or 0x07 for one, two or three following
    // bytes. E2 82 AC gives 0x02, then 0x82, then 0x20AC.
    std::uint32_t cp = b0 & (0x3F >> extra);
    for (int k = 0; k < extra; ++k) {
        const auto b = static_cast<unsigned char>(s[i]);
        // The offending byte is not consumed; it starts the next sequence.
        if ((b & 0xC0) != 0x80) return 0xFFFD;
        cp = (cp << 6) | (b & 0x3F);
        ++i;
    }
    return cp;
}

// A word, a run of spaces or a line break, from one text run.
struct Token {
    size_t run;
    std::string text;
    float width = 0.0f;
    bool space = false;
    bool newline = false;
};

std::vector<Token> tokenize(const RichText& rt) {
    std::vector<Token> out;
    for (size_t r = 0; r < rt.runs.size(); ++r) {
        const TextRun& run = rt.runs[r];
        const std::string& s = run.text;
        size_t i = 0;
        while (i < s.size()) {
            // The break keeps its run index, so that run's style can give an otherwise empty line
            // its height.
            if (s[i] == '\n') { out.push_back({r, {}, 0.0f, false, true}); ++i; continue; }
            const bool space = s[i] == ' ';
            size_t j = i;
            while (j < s.size() && s[j] != '\n' && (s[j] == ' ') == space) ++j;
            Token t{r, s.substr(i, j - i), 0.0f, space, false};
            t.width = FontMetrics::Measure(t.text, run.style.size, run.style.bold);
            out.push_back(std::move(t));
            i = j;
        }
    }
    return out;
}

struct Line {
    std::vector<Token> tokens;
    float size = 0.0f;       // font size where the line holds no text
    bool bold = false;
    bool wrapped = false;    // begun by wrapping, not by a line break
};

// Fills lines greedily. In a box 100 wide, a word of 60, a space of 5 and a word of 50 would reach
// 115, so the second word starts a new line and the space before it is dropped.
std::vector<Line> breakLines(const RichText& rt, const std::vector<Token>& tokens, const TextLayout::Options& o) {
    std::vector<Line> lines(1);
    float width = 0.0f;
    bool hasWord = false;
    const auto newLine = [&](bool wrapped) {
        // Spaces left hanging at a wrap would count in the line's width and shift centred or
        // right-aligned text. Lines ended by '\n' keep theirs.
        if (wrapped)
            while (!lines.back().tokens.empty() && lines.back().tokens.back().space) lines.back().tokens.pop_back();
        lines.push_back({});
        lines.back().wrapped = wrapped;
        width = 0.0f;
        hasWord = false;
    };
    for (const Token& t : tokens) {
        const TextStyle& st = rt.runs[t.run].style;
        lines.back().size = std::max(lines.back().size, st.size);
        lines.back().bold = lines.back().bold || st.bold;
        if (t.newline) { newLine(false); continue; }
        // Without hasWord, a word wider than the box would leave an empty line before it. The
        // small tolerance keeps text that exactly fits from wrapping through rounding.
        if (!t.space && o.wrap && hasWord && width + t.width > o.box.x + 1e-3f) newLine(true);
        if (t.space && lines.back().wrapped && lines.back().tokens.empty()) continue;
        lines.back().tokens.push_back(t);
        width += t.width;
        hasWord = hasWord || !t.space;
    }
    // The line after a final '\n' meets no token and still has size 0; it takes the first run's
    // size.
    const float baseSize = rt.runs.empty() ? 0.0f : rt.runs.front().style.size;
    for (Line& l : lines)
        if (l.size == 0.0f) l.size = baseSize;
    return lines;
}

} // namespace

namespace FontMetrics {

const char* FacePath(bool bold) { return bold ? kBold : kRegular; }
bool FaceLoaded(bool bold) { return face(bold).loaded; }

float Advance(std::uint32_t cp, float size, bool bold) {
    Face& f = face(bold);
    // The estimates for ascent and descent, 0.76 and 0.24, add up to the full size, as the scaled
    // metrics of a loaded face do.
    if (!f.loaded) return size * (cp == ' ' ? 0.32f : 0.55f);
    return static_cast<float>(f.advance(cp)) * f.scale(size);
}

float Ascent(float size, bool bold) {
    const Face& f = face(bold);
    return f.loaded ? static_cast<float>(f.ascent) * f.scale(size) : size * 0.76f;
}

float Descent(float size, bool bold) {
    const Face& f = face(bold);
    return f.loaded ? static_cast<float>(-f.descent) * f.scale(size) : size * 0.24f;
}

float LineHeight(float size, bool bold) {
    const Face& f = face(bold);
    return f.loaded ? static_cast<float>(f.ascent - f.descent + f.lineGap) * f.scale(size) : size;
}

float Measure(std::string_view s, float size, bool bold) {
    float w = 0.0f;
    for (size_t i = 0; i < s.size();) w += Advance(nextCodepoint(s, i), size, bold);
    return w;
}

} // namespace FontMetrics

// Works in two passes, because vertical alignment needs the height of all lines before the first
// can be placed.
TextLayout TextLayout::Build(const RichText& rt, const Options& o) {
    TextLayout out;
    const std::vector<Line> lines = breakLines(rt, tokenize(rt), o);
    struct Metrics { float width = 0, ascent = 0, descent = 0, height = 0; };
    std::vector<Metrics> metrics;
    float total = 0.0f;
    for (const Line& l : lines) {
        Metrics m;
        for (const Token& t : l.tokens) {
            const TextStyle& st = rt.runs[t.run].style;
            m.width += t.width;
            m.ascent = std::max(m.ascent, FontMetrics::Ascent(st.size, st.bold));
            m.descent = std::max(m.descent, FontMetrics::Descent(st.size, st.bold));
            m.height = std::max(m.height, FontMetrics::LineHeight(st.size, st.bold));
        }
        if (l.tokens.empty()) {
            m.ascent = FontMetrics::Ascent(l.size, l.bold);
            m.descent = FontMetrics::Descent(l.size, l.bold);
            m.height = FontMetrics::LineHeight(l.size, l.bold);
        }
        // Spacing changes only the distance to the next line; the ascent stays as measured, so the
        // first baseline keeps its distance from the top of the block.
        m.height *= o.lineSpacing;
        total += m.height;
        out.extent.x = std::max(out.extent.x, m.width);
        metrics.push_back(m);
    }
    out.extent.y = total;
    out.lineCount = static_cast<int>(lines.size());

    // Relies on the enumerators running row by row in threes: MiddleRight is 5, so 5 % 3 = 2 gives
    // 1.0 across and 5 / 3 = 1 gives 0.5 down.
    const int a = static_cast<int>(o.alignment);
    const float hAlign = (a % 3) * 0.5f;           // left, centre, right
    const float vAlign = (a / 3) * 0.5f;           // upper, middle, lower
    // y points up. For a box 100 high and 40 of text, the top is 100 for upper, 70 for middle and
    // 40 for lower. Text taller than the box makes the free space negative and overflows on the
    // side away from the alignment, or on both for middle.
    float top = o.box.y - (o.box.y - total) * vAlign;
    for (size_t li = 0; li < lines.size(); ++li) {
        const Metrics& m = metrics[li];
        const float baseline = top - m.ascent;
        float x = (o.box.x - m.width) * hAlign;
        // Reset for each line, so a run continued after a wrap gets a new piece and its link can
        // be hit on both lines.
        size_t pieceRun = SIZE_MAX;   // tokens of one run side by side make one piece
        for (const Token& t : lines[li].tokens) {
            const TextRun& run = rt.runs[t.run];
            if (t.run == pieceRun) {
                out.pieces.back().text += t.text;
                out.pieces.back().width += t.width;
            } else {
                // Pieces of different sizes share the line's baseline but carry their own run's
                // ascent and descent, which bound the area LinkAt() tests.
                out.pieces.push_back({t.text, {x, baseline}, t.width, FontMetrics::Ascent(run.style.size, run.style.bold),
                                      FontMetrics::Descent(run.style.size, run.style.bold), run.style, run.link});
                pieceRun = t.run;
            }
            x += t.width;
        }
        top -= m.height;
    }
    return out;
}

int TextLayout::LinkAt(glm::vec2 p) const {
    for (const TextPiece& piece : pieces) {
        if (piece.link < 0) continue;
        // The right and top edges are excluded, so a point on the border between two neighbouring
        // pieces belongs to the right one alone.
        if (p.x >= piece.origin.x && p.x < piece.origin.x + piece.width && p.y >= piece.origin.y - piece.descent &&
            p.y < piece.origin.y + piece.ascent)
            return piece.link;
    }
    return -1;
}

} // namespace gb
