/*
 * Works out the colour a UI element is drawn with and answers hit tests through a RectTransform
 * that it caches, adding one to the object if needed.
 */
#include "platform/ui/Graphic.h"

#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"

namespace gb {

GB_DEFINE_COMPONENT(Graphic)

void Graphic::describe(TypeInfo<Graphic>& t) {
    t.field("color", &Graphic::color);
    t.field("raycastTarget", &Graphic::raycastTarget, "receives pointers");
}

Graphic::~Graphic() = default;

Color Graphic::drawColor() const {
    // Canvas groups fade only alpha: 0.5 in color, 0.5 in tint and 0.5 from the groups draw at
    // 0.125.
    return {color.r * tint.r, color.g * tint.g, color.b * tint.b, color.a * tint.a * CanvasGroup::AlphaOf(gameObject())};
}

RectTransform* Graphic::rectTransform() {
    if (RectTransform* rt = rect_.get()) return rt;
    RectTransform* rt = gameObject()->GetComponent<RectTransform>();
    rect_ = rt ? rt : gameObject()->AddComponent<RectTransform>();
    return rect_.get();
}

bool Graphic::Raycast(glm::vec2 screen) { return rectTransform()->ContainsScreenPoint(screen); }

void Graphic::Awake() { rectTransform(); }

} // namespace gb
