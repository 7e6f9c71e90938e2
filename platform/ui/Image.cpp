/*
 * Limits an image's fill amount and cuts its rectangle down to the part that a straight fill
 * shows.
 */
#include "platform/ui/Image.h"

#include "platform/ui/RectTransform.h"

#include <algorithm>

namespace gb {

GB_DEFINE_COMPONENT(Image)

void Image::describe(TypeInfo<Image>& t) {
    t.field("sprite", &Image::sprite, "sprite name; empty: colour only");
    t.field("imageType", &Image::type, "(\"type\" names the component)");
    t.field("fillMethod", &Image::fillMethod);
    t.field("fillOrigin", &Image::fillOrigin, "0 left or bottom, 1 right or top").range(0, 1);
    t.field("fillClockwise", &Image::fillClockwise, "radial fill direction");
    t.property<float>("fillAmount", &Image::fillAmount, &Image::setFillAmount).range(0, 1);
}

void Image::setFillAmount(float amount) {
    fillAmount_ = amount >= 0.0f ? std::min(amount, 1.0f) : 0.0f;   // NaN reads as empty
}

Rect Image::filledRect() {
    Rect r = rectTransform()->rect();
    // A radial fill has no smaller rectangle to return, so the caller gets the whole one and has
    // to apply the fill itself.
    if (type != ImageType::Filled || fillMethod == FillMethod::Radial360) return r;
    const bool fromFar = fillOrigin == 1;
    if (fillMethod == FillMethod::Horizontal) {
        const float w = r.width * fillAmount_;
        // Keeps the far edge in place: x = -50, width 100 and fill 0.25 give w = 25 and x = 25.
        // This needs the old width, so it comes first.
        if (fromFar) r.x += r.width - w;
        r.width = w;
    } else {
        const float h = r.height * fillAmount_;
        if (fromFar) r.y += r.height - h;
        r.height = h;
    }
    return r;
}

} // namespace gb
