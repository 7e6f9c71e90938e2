/*
 * Caches a text in two stages, parsed runs and their layout, and finds clicked links through them.
 * parsed compares its inputs with a stored key and raises a version when it parses again; layout
 * rebuilds when that version or its own options differ. Pointer queries use the same two caches,
 * so hits match the current text and rectangle.
 */
#include "platform/ui/Text.h"

#include "platform/ui/RectTransform.h"

namespace gb {
namespace {

bool sameStyle(const TextStyle& a, const TextStyle& b) {
    return a.color == b.color && a.size == b.size && a.bold == b.bold && a.italic == b.italic;
}

bool sameOptions(const TextLayout::Options& a, const TextLayout::Options& b) {
    return a.box == b.box && a.alignment == b.alignment && a.wrap == b.wrap && a.lineSpacing == b.lineSpacing;
}

} // namespace

GB_DEFINE_COMPONENT(Text)

void Text::describe(TypeInfo<Text>& t) {
    t.field("text", &Text::text);
    t.field("fontSize", &Text::fontSize).range(1, 1000).unit("px");
    t.field("fontStyle", &Text::fontStyle);
    t.field("alignment", &Text::alignment);
    t.field("richText", &Text::richText, "parse <b>, <i>, <size>, <color> and <link> tags");
    t.field("wrap", &Text::wrap, "wrap at the rectangle's width");
    t.field("lineSpacing", &Text::lineSpacing, "multiple of the line height").range(0, 10);
    t.field("onLinkClicked", &Text::onLinkClicked, "bound methods read clickedLink");
}

TextStyle Text::baseStyle() const {
    TextStyle st;
    st.color = color;
    st.size = static_cast<float>(fontSize);
    st.bold = fontStyle == FontStyle::Bold || fontStyle == FontStyle::BoldItalic;
    st.italic = fontStyle == FontStyle::Italic || fontStyle == FontStyle::BoldItalic;
    return st;
}

const RichText& Text::parsed() const {
    const TextStyle base = baseStyle();
    // The base style is part of the key because runs carry their final colour and size, so even a
    // fade parses again.
    if (runsValid_ && runsKey_.text == text && runsKey_.rich == richText && sameStyle(runsKey_.base, base)) return runs_;
    runs_ = RichText::Parse(text, base, richText);
    runsKey_ = {text, base, richText};
    runsValid_ = true;
    // A version is used because HandlesPointer may trigger the parse; layout can still tell later
    // that its runs are out of date.
    ++runsVersion_;
    return runs_;
}

const TextLayout& Text::layout() {
    const RichText& rt = parsed();
    TextLayout::Options o;
    o.box = rectTransform()->rect().size();
    o.alignment = alignment;
    o.wrap = wrap;
    o.lineSpacing = lineSpacing;
    // layoutVersion_ starts at -1 and parsed has already raised the other to at least 1, so the
    // first call builds.
    if (layoutVersion_ == runsVersion_ && sameOptions(layoutKey_, o)) return layout_;
    layout_ = TextLayout::Build(rt, o);
    layoutKey_ = o;
    layoutVersion_ = runsVersion_;
    return layout_;
}

std::string Text::LinkAtScreenPoint(glm::vec2 screen) {
    RectTransform* rt = rectTransform();
    // From pivot-relative to the layout's bottom left origin: in a centred 100 × 20 rectangle, (0,
    // 0) becomes (50, 10).
    const glm::vec2 local = rt->ScreenToLocal(screen) - rt->rect().min();
    const int link = layout().LinkAt(local);
    // layout() has just brought runs_ up to date, so the index fits its links.
    return link >= 0 ? runs_.links[static_cast<size_t>(link)] : std::string();
}

// With links the text also takes the press, so that the click comes back to it.
bool Text::HandlesPointer(PointerEventType type) const {
    return (type == PointerEventType::PointerClick || type == PointerEventType::PointerDown) && !parsed().links.empty();
}

void Text::OnPointerEvent(PointerEventType type, PointerEventData& data) {
    if (type != PointerEventType::PointerClick) return;
    const std::string name = LinkAtScreenPoint(data.position);
    if (name.empty()) return;
    // Stored before the call because bound methods read it there.
    clickedLink = name;
    onLinkClicked.Invoke(name);
}

} // namespace gb
