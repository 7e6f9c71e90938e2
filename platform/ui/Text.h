#pragma once
// Text: a text in its rectangle, in reference pixels, optionally rich (see RichText) with
// named links. A click on a link stores its name in clickedLink and calls onLinkClicked
// (bound methods read clickedLink; code listeners get the name). A text with links takes
// the presses and clicks on it; one without takes none, so a label never keeps them from
// the button it sits on.
#include "platform/ui/Graphic.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/TextLayout.h"
#include "platform/ui/UiEvent.h"

#include <string>

namespace gb {

enum class FontStyle { Normal, Bold, Italic, BoldItalic };

template <> struct EnumNames<FontStyle> {
    static constexpr std::array<const char*, 4> names = {"Normal", "Bold", "Italic", "BoldItalic"};
};

class Text : public Graphic, public PointerHandler {
    GB_COMPONENT(Text, Graphic)
public:
    std::string text;
    int fontSize = 14;                           // reference pixels
    FontStyle fontStyle = FontStyle::Normal;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool richText = true;
    bool wrap = true;                            // wrap at the rectangle's width; false: overflow
    float lineSpacing = 1.0f;                    // multiple of the font's line height
    UiEvent<const std::string&> onLinkClicked;

    std::string clickedLink;                     // the last clicked link's name; not saved

    const RichText& parsed() const;              // current with text, style and colour
    const TextLayout& layout();                  // current with those and the rectangle's size
    // Lays out, then hits the link under a screen point: its name, or empty.
    std::string LinkAtScreenPoint(glm::vec2 screen);

    bool HandlesPointer(PointerEventType type) const override;
    void OnPointerEvent(PointerEventType type, PointerEventData& data) override;

private:
    struct RunsKey {
        std::string text;
        TextStyle base;
        bool rich = true;
    };
    TextStyle baseStyle() const;
    mutable RichText runs_;
    mutable RunsKey runsKey_;
    mutable bool runsValid_ = false;
    mutable int runsVersion_ = 0;
    TextLayout layout_;
    TextLayout::Options layoutKey_;
    int layoutVersion_ = -1;
};

} // namespace gb
