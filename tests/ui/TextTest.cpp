/*
 * Checks rich text in three stages: parsing tags into styled runs, laying the runs out as
 * positioned pieces, and resolving clicks on those pieces to link names. The parser and layout
 * tests call their functions directly, while the link test needs the UI world to send touches
 * through a canvas element.
 */
#include "UiWorld.h"

namespace gb::test {
namespace {

// Flattens runs into one string so that a case fits on a line. Each run becomes its text in
// brackets plus markers for whatever differs from size 14, white and unlinked; a negative link
// index means no link.
std::string describe(const RichText& rt) {
    std::string s;
    for (const TextRun& r : rt.runs) {
        s += "[" + r.text;
        if (r.style.bold) s += " b";
        if (r.style.italic) s += " i";
        if (r.style.size != 14.0f) s += " " + std::to_string(static_cast<int>(r.style.size));
        if (r.style.color != Color::white()) s += " c";
        if (r.link >= 0) s += " @" + rt.links[static_cast<size_t>(r.link)];
        s += "]";
    }
    return s;
}

TEST(RichText, TagsMakeRuns) {
    struct Case { const char* in; const char* runs; };
    // Percent sizes scale the base, so 50% of 14 gives 7. Unknown tags, bad colours, unmatched
    // closing tags and unfinished tags stay in the text as typed.
    const Case cases[] = {
        {"plain", "[plain]"},
        {"a<b>b</b>c", "[a][b b][c]"},
        {"<B><i>x</i></B>", "[x b i]"},
        {"<size=20>big</size> <size=50%>half</size>", "[big 20][ ][half 7]"},
        {"<color=#ff0000>red</color><color=blue>blue</color>", "[red c][blue c]"},
        {"<link=\"privacy\">Privacy</link> and <link=terms>Terms</link>", "[Privacy @privacy][ and ][Terms @terms]"},
        {"<foo>x</b>", "[<foo>x</b>]"},
        {"<color=#zz0000>x</color>", "[<color=#zz0000>x</color>]"},
        {"a < b > c", "[a < b > c]"},
        {"tail <b", "[tail <b]"},
    };
    for (const Case& c : cases) EXPECT_EQ(describe(RichText::Parse(c.in, {})), c.runs) << c.in;
    // With the last argument false, even valid tags are kept as plain text.
    EXPECT_EQ(describe(RichText::Parse("<b>x</b>", {}, false)), "[<b>x</b>]");
}

TEST(RichText, TagColoursKeepTheBaseOpacity) {
    TextStyle base;
    base.color = {1, 1, 1, 0.5f};
    const RichText rt = RichText::Parse("<color=#00ff0080>g</color>", base);
    ASSERT_EQ(rt.runs.size(), 1u);
    EXPECT_EQ(rt.runs[0].style.color.g, 1.0f);
    // The tag's alpha multiplies the base alpha instead of replacing it: 0x80 is 128, so 0.5 × 128
    // / 255 is about 0.251.
    EXPECT_NEAR(rt.runs[0].style.color.a, 0.5f * 128.0f / 255.0f, 1e-6f);
}

TEST(TextLayoutTest, WrapsAtSpacesAndAligns) {
    ASSERT_TRUE(FontMetrics::FaceLoaded(false));
    const RichText rt = RichText::Parse("one two three", {});
    const float w = FontMetrics::Measure("one two", 14, false);
    TextLayout::Options o;
    // One unit wider than "one two", so "three" has to wrap. Right alignment then leaves that
    // spare unit on the left, hence the expected origin of 1.
    o.box = {w + 1.0f, 100};
    o.alignment = TextAnchor::UpperRight;
    const TextLayout l = TextLayout::Build(rt, o);
    ASSERT_EQ(l.lineCount, 2);
    ASSERT_EQ(l.pieces.size(), 2u);
    EXPECT_EQ(l.pieces[0].text, "one two");
    EXPECT_EQ(l.pieces[1].text, "three");   // the space at the wrap is dropped
    EXPECT_NEAR(l.pieces[0].origin.x, 1.0f, 1e-3f);
    EXPECT_NEAR(l.pieces[1].origin.x + l.pieces[1].width, o.box.x, 1e-3f);
    // Y grows upwards and the origin lies on the baseline, so adding the ascent reaches the top of
    // the box at 100.
    EXPECT_NEAR(l.pieces[0].origin.y + l.pieces[0].ascent, 100.0f, 1e-3f);
    EXPECT_LT(l.pieces[1].origin.y, l.pieces[0].origin.y);
    EXPECT_NEAR(l.pieces[0].ascent + l.pieces[0].descent, 14.0f, 1e-3f);

    o.wrap = false;
    o.alignment = TextAnchor::MiddleCenter;
    const TextLayout one = TextLayout::Build(rt, o);
    EXPECT_EQ(one.lineCount, 1);
    // The unwrapped line is wider than the box, so centring gives a negative origin and it
    // overhangs both sides equally.
    EXPECT_NEAR(one.pieces[0].origin.x, (o.box.x - one.extent.x) / 2, 1e-3f);
    EXPECT_NEAR(one.pieces[0].origin.y + one.pieces[0].ascent, 50.0f + one.extent.y / 2, 1e-3f);
}

class TextLinks : public UiWorld {};

// A click on a named link reports its name; a click beside the links reports nothing.
TEST_F(TextLinks, ClickOnALinkReportsItsName) {
    RectTransform* rt = Element("consent", {100, 100}, {1000, 40});
    auto* text = rt->gameObject()->AddComponent<Text>();
    text->fontSize = 20;
    text->text = "Read the <link=\"privacy\">Privacy Policy</link> and the <link=terms>Terms</link>.";
    text->onLinkClicked.bindings.push_back(Bound("OnLink"));
    std::vector<std::string> heard;
    text->onLinkClicked.AddListener([&](const std::string& name) { heard.push_back(name); });
    probe->text = text;

    // Finds a piece by its exact text, spaces included, and returns a screen point halfway along
    // it, 4 units above its baseline.
    const auto centreOf = [&](const std::string& piece) {
        for (const TextPiece& p : text->layout().pieces)
            if (p.text == piece) return rt->LocalToScreen(rt->rect().min() + p.origin + glm::vec2(p.width / 2, 4));
        ADD_FAILURE() << "no piece " << piece;
        return glm::vec2(0.0f);
    };
    for (const char* piece : {"Terms", "Privacy Policy", " and the "}) {
        const glm::vec2 p = centreOf(piece);
        Touch(0, TouchPhase::Began, p);
        Touch(0, TouchPhase::Ended, p);
    }
    EXPECT_EQ(heard, (std::vector<std::string>{"terms", "privacy"}));
    EXPECT_EQ(probe->log, (std::vector<std::string>{"link terms", "link privacy"}));
    // The last click, on plain text, leaves the previously clicked name in place.
    EXPECT_EQ(text->clickedLink, "privacy");
}

} // namespace
} // namespace gb::test
