#pragma once
// TextLayout: rich text set into a rectangle, with the font's real metrics (DejaVu Sans
// and DejaVu Sans Bold through stb_truetype, scaled so that `size` is the pixel height
// from ascender to descender), so links can be hit without GL and the renderer draws the
// pieces where they were measured. Positions are local: x from the rectangle's left edge,
// y up from its bottom edge. Lines wrap at spaces (a longer word overflows) and at '\n'.
#include "platform/core/EnumNames.h"
#include "platform/ui/RichText.h"

#include <cstdint>
#include <glm/glm.hpp>
#include <string>
#include <vector>

namespace gb {

enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight,
                        LowerLeft, LowerCenter, LowerRight };
template <> struct EnumNames<TextAnchor> {
    static constexpr std::array<const char*, 9> names = {"UpperLeft",  "UpperCenter",  "UpperRight",
                                                         "MiddleLeft", "MiddleCenter", "MiddleRight",
                                                         "LowerLeft",  "LowerCenter",  "LowerRight"};
};

struct TextPiece {             // a run's part on one line
    std::string text;
    glm::vec2 origin{0.0f};    // left end of the baseline
    float width = 0.0f;
    float ascent = 0.0f;       // above the baseline; the piece's top is origin.y + ascent
    float descent = 0.0f;      // below the baseline, positive
    TextStyle style;
    int link = -1;
};

struct TextLayout {
    std::vector<TextPiece> pieces;
    int lineCount = 0;
    glm::vec2 extent{0.0f};    // width of the widest line, height of all lines

    struct Options {
        glm::vec2 box{0.0f};   // rectangle size
        TextAnchor alignment = TextAnchor::UpperLeft;
        bool wrap = true;
        float lineSpacing = 1.0f;
    };
    static TextLayout Build(const RichText& text, const Options& options);
    // The link under a local point (same frame as the pieces), or -1.
    int LinkAt(glm::vec2 local) const;
};

namespace FontMetrics {

const char* FacePath(bool bold);                     // the font files measured (and drawn)
bool FaceLoaded(bool bold);                          // false: estimated metrics are used
float Advance(std::uint32_t codepoint, float size, bool bold);
float Ascent(float size, bool bold);
float Descent(float size, bool bold);                // positive
float LineHeight(float size, bool bold);             // ascent + descent + line gap
float Measure(std::string_view utf8, float size, bool bold);

} // namespace FontMetrics
} // namespace gb
