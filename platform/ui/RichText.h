#pragma once
// RichText: a text split into styled runs. Tags: <b>…</b>, <i>…</i>, <size=N>…</size>,
// <color=#rrggbb[aa]>…</color> or a colour name (red, green, blue, white, black, yellow,
// cyan, magenta, grey, orange), and <link="name">…</link> (quotes optional). A tag that
// is not one of these, or a closing tag with nothing open, shows as written. A tag's
// colour keeps the base colour's opacity as a factor, so fading a text fades all of it.
#include "platform/core/Color.h"

#include <string>
#include <string_view>
#include <vector>

namespace gb {

struct TextStyle {
    Color color = Color::white();
    float size = 14.0f;        // reference pixels
    bool bold = false;
    bool italic = false;
};

struct TextRun {
    std::string text;
    TextStyle style;
    int link = -1;             // index into RichText::links, -1 outside a link
};

struct RichText {
    std::vector<TextRun> runs;
    std::vector<std::string> links;   // link names in order of appearance

    // Without `rich` the whole text is one run in the base style.
    static RichText Parse(std::string_view text, const TextStyle& base, bool rich = true);
};

} // namespace gb
