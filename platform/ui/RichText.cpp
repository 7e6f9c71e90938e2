/*
 * Turns tagged text into runs of uniform style in one pass from left to right. Parse cuts the
 * input at angle brackets and hands the plain stretches to Parser::text and the bracketed parts to
 * Parser::tag; a part that tag refuses goes to text as well, so it shows as written. Parser keeps
 * a counter or a stack for each kind of tag, and text reads them when it emits, so different kinds
 * may overlap without nesting.
 */
#include "platform/ui/RichText.h"

#include "platform/core/NumberText.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <optional>

namespace gb {
namespace {

// The cast to unsigned char matters: tolower is undefined for negative values, which bytes of
// UTF-8 text are where char is signed.
std::string lower(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// Strips one matching pair of quotes; a mismatched quote stays in the value. The size check keeps
// a single quote character from counting as its own pair.
std::string_view unquote(std::string_view v) {
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        return v.substr(1, v.size() - 2);
    return v;
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// Empty for an unknown name or malformed hex, which makes the tag show as written. With a base
// alpha of 0.5, #ff800080 gives red 1, green 128/255 (about 0.502), blue 0 and alpha 0.502 × 0.5,
// about 0.251.
std::optional<Color> parseColor(std::string_view v, float baseAlpha) {
    v = unquote(v);
    if (!v.empty() && v.front() == '#') {
        const std::string_view hex = v.substr(1);
        if (hex.size() != 6 && hex.size() != 8) return std::nullopt;
        // Alpha starts at 1, so six digits leave exactly the base alpha.
        float c[4] = {1, 1, 1, 1};
        for (size_t i = 0; i < hex.size(); i += 2) {
            const int hi = hexDigit(hex[i]), lo = hexDigit(hex[i + 1]);
            if (hi < 0 || lo < 0) return std::nullopt;
            c[i / 2] = static_cast<float>(hi * 16 + lo) / 255.0f;
        }
        return Color(c[0], c[1], c[2], c[3] * baseAlpha);
    }
    struct Named { const char* name; Color color; };
    static constexpr Named kNames[] = {
        {"red", {1, 0, 0}},       {"green", {0, 1, 0}},   {"blue", {0, 0, 1}},        {"white", {1, 1, 1}},
        {"black", {0, 0, 0}},     {"yellow", {1, 1, 0}},  {"cyan", {0, 1, 1}},        {"magenta", {1, 0, 1}},
        {"grey", {0.5f, 0.5f, 0.5f}}, {"gray", {0.5f, 0.5f, 0.5f}}, {"orange", {1, 0.5f, 0}},
    };
    const std::string name = lower(v);
    for (const Named& n : kNames)
        if (name == n.name) return Color(n.color.r, n.color.g, n.color.b, baseAlpha);
    return std::nullopt;
}

// A percentage is taken of the base size, not of an enclosing size tag: with base 14, 50% gives 7,
// while 20 and 20px both give 20.
std::optional<float> parseSize(std::string_view v, float base) {
    v = unquote(v);
    bool percent = false;
    if (v.ends_with("px")) v.remove_suffix(2);
    else if (v.ends_with('%')) { v.remove_suffix(1); percent = true; }
    float n = 0;
    const auto [end, ec] = NumberText::Parse(v.data(), v.data() + v.size(), n);
    // The number must fill the whole value, so trailing characters refuse it. The negated
    // comparison also refuses NaN, which a test for n <= 0 would let through.
    if (ec != std::errc() || end != v.data() + v.size() || !(n > 0.0f)) return std::nullopt;
    return percent ? base * n / 100.0f : n;
}

class Parser {
public:
    Parser(const TextStyle& base, RichText& out) : base_(base), out_(out) {}

    // Applies a tag's effect; false when it is not a tag we know (it then shows as text).
    bool tag(std::string_view body) {
        const size_t eq = body.find('=');
        const std::string name = lower(body.substr(0, eq));
        const std::string_view value = eq == std::string_view::npos ? std::string_view() : body.substr(eq + 1);
        if (name == "b" && value.empty()) { ++bold_; return true; }
        if (name == "/b") return close(bold_);
        if (name == "i" && value.empty()) { ++italic_; return true; }
        if (name == "/i") return close(italic_);
        if (name == "color") return push(colors_, parseColor(value, base_.color.a));
        if (name == "/color") return pop(colors_);
        if (name == "size") return push(sizes_, parseSize(value, base_.size));
        if (name == "/size") return pop(sizes_);
        if (name == "link" && !value.empty()) {
            // The index is read before the name is added, so it points at the entry the next line
            // creates. A repeated name gets its own entry.
            links_.push_back(static_cast<int>(out_.links.size()));
            out_.links.emplace_back(unquote(value));
            return true;
        }
        if (name == "/link") return pop(links_);
        return false;
    }

    void text(std::string_view s) {
        if (s.empty()) return;
        TextStyle st = base_;
        st.bold = base_.bold || bold_ > 0;
        st.italic = base_.italic || italic_ > 0;
        if (!colors_.empty()) st.color = colors_.back();
        if (!sizes_.empty()) st.size = sizes_.back();
        const int link = links_.empty() ? -1 : links_.back();
        // Joins text that continues the last run's style and link, so a refused tag ends up in one
        // run with the words around it.
        if (!out_.runs.empty()) {
            TextRun& last = out_.runs.back();
            const TextStyle& ls = last.style;
            if (last.link == link && ls.color == st.color && ls.size == st.size && ls.bold == st.bold &&
                ls.italic == st.italic) {
                last.text += s;
                return;
            }
        }
        out_.runs.push_back({std::string(s), st, link});
    }

private:
    static bool close(int& depth) {
        if (depth == 0) return false;
        --depth;
        return true;
    }
    template <class T> static bool push(std::vector<T>& stack, const std::optional<T>& v) {
        if (!v) return false;
        stack.push_back(*v);
        return true;
    }
    template <class T> static bool pop(std::vector<T>& stack) {
        if (stack.empty()) return false;
        stack.pop_back();
        return true;
    }

    TextStyle base_;
    RichText& out_;
    int bold_ = 0, italic_ = 0;
    // Values of the open tags, innermost last; closing one brings back the value before it.
    std::vector<Color> colors_;
    std::vector<float> sizes_;
    std::vector<int> links_;
};

} // namespace

RichText RichText::Parse(std::string_view text, const TextStyle& base, bool rich) {
    RichText out;
    Parser p(base, out);
    if (!rich) {
        p.text(text);
        return out;
    }
    size_t plainStart = 0, i = 0;
    while (i < text.size()) {
        const size_t close = text[i] == '<' ? text.find('>', i + 1) : std::string_view::npos;
        const std::string_view body = close == std::string_view::npos ? std::string_view() : text.substr(i + 1, close - i - 1);
        // A bracket that is never closed, or whose span holds another opening bracket, is plain
        // text. With "1 < 2" before a bold tag, the first bracket is passed over and the scan
        // still reaches the tag.
        if (close == std::string_view::npos || body.find('<') != std::string_view::npos) { ++i; continue; }
        p.text(text.substr(plainStart, i - plainStart));
        if (!p.tag(body)) p.text(text.substr(i, close + 1 - i));
        i = plainStart = close + 1;
    }
    // Emits what follows the last tag. Tags still open here simply end with the text.
    p.text(text.substr(plainStart));
    return out;
}

} // namespace gb
