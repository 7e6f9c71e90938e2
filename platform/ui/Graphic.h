#pragma once
// Graphic: a drawable UI element (Image, Text) with a colour and a raycast target flag.
// Only active, enabled raycast targets under an active root canvas receive pointers;
// a fully transparent graphic still does (an invisible hit area).
#include "platform/core/Color.h"
#include "platform/ui/RectTransform.h"
#include "platform/reflect/TypeRegistry.h"

namespace gb {


class Graphic : public Component {
    GB_COMPONENT(Graphic, Component)
public:
    ~Graphic() override = 0;

    Color color = Color::white();
    bool raycastTarget = true;
    Color tint = Color::white();             // set by a Selectable's state; not saved

    Color drawColor() const;                 // color × tint, faded by the canvas groups above
    RectTransform* rectTransform();          // adds one when the object has none
    // Whether a screen point lies on this graphic (its rectangle, rotation and scale included).
    virtual bool Raycast(glm::vec2 screen);

    void Awake() override;

private:
    Ref<RectTransform> rect_;
};

} // namespace gb
