/*
 * Holds a number within a range and shows it by writing the anchors of the fill and handle
 * rectangles. Code and pointer input both end in set, which clamps, stores, moves the anchors and
 * then notifies. A press comes before a drag, as it fixes the grab offset that dragTo subtracts.
 * LateUpdate writes the anchors again, so a range or direction changed directly on the fields
 * shows too.
 */
#include "platform/ui/Slider.h"

#include <algorithm>
#include <cmath>

namespace gb {

GB_DEFINE_COMPONENT(Slider)

void Slider::describe(TypeInfo<Slider>& t) {
    t.field("fillRect", &Slider::fillRect, "stretched from the start to the value");
    t.field("handleRect", &Slider::handleRect, "placed at the value; its parent is the sliding area");
    t.field("direction", &Slider::direction);
    t.field("minValue", &Slider::minValue).range(-1000000, 1000000);
    t.field("maxValue", &Slider::maxValue).range(-1000000, 1000000);
    t.field("wholeNumbers", &Slider::wholeNumbers);
    t.field("value", &Slider::value_).range(-1000000, 1000000);
    t.field("onValueChanged", &Slider::onValueChanged, "bound methods read value()");
}

bool Slider::vertical() const {
    return direction == SliderDirection::BottomToTop || direction == SliderDirection::TopToBottom;
}

bool Slider::reversed() const {
    return direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom;
}

float Slider::clampValue(float v) const {
    // The limits may be given in either order, but std::clamp needs the lower one first.
    const float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    // Clamping would let NaN through, and as NaN differs from itself, each later set to NaN would
    // count as a change.
    if (std::isnan(v)) v = lo;
    v = std::clamp(v, lo, hi);
    return wholeNumbers ? std::round(v) : v;
}

void Slider::setValue(float v) { set(v, true); }
void Slider::SetValueWithoutNotify(float v) { set(v, false); }

void Slider::set(float v, bool notify) {
    v = clampValue(v);
    const bool changed = v != value_;
    value_ = v;
    updateVisuals();
    // Comes last because bound methods read value(), and because a listener may destroy the
    // slider.
    if (changed && notify) onValueChanged.Invoke(value_);
}

// Equal limits give 0 instead of dividing by zero. Swapped limits work: from 10 to 0, a value of
// 7.5 gives -2.5 / -10 = 0.25.
float Slider::normalizedValue() const {
    if (maxValue == minValue) return 0.0f;
    return std::clamp((value_ - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

void Slider::setNormalizedValue(float n) { setValue(minValue + (maxValue - minValue) * n); }

// Writes anchors on the sliding axis only. At 0.25, LeftToRight fills 0 to 0.25 with the handle at
// 0.25; RightToLeft fills 0.75 to 1 with the handle at 0.75.
void Slider::updateVisuals() {
    const int axis = vertical() ? 1 : 0;
    const float n = normalizedValue();
    if (RectTransform* fill = fillRect.get()) {
        fill->anchorMin[axis] = reversed() ? 1.0f - n : 0.0f;
        fill->anchorMax[axis] = reversed() ? 1.0f : n;
    }
    if (RectTransform* handle = handleRect.get()) handle->anchorMin[axis] = handle->anchorMax[axis] = reversed() ? 1.0f - n : n;
}

// Brings a loaded value into range and places the rectangles without calling listeners.
void Slider::OnEnable() { set(value_, false); }
void Slider::LateUpdate() {
    updateVisuals();
    Selectable::LateUpdate();
}

bool Slider::HandlesPointer(PointerEventType type) const {
    return type == PointerEventType::InitializePotentialDrag || type == PointerEventType::Drag ||
           Selectable::HandlesPointer(type);
}

void Slider::OnPointerEvent(PointerEventType type, PointerEventData& data) {
    switch (type) {
    case PointerEventType::PointerDown:
        Selectable::OnPointerEvent(type, data);
        if (!IsInteractable()) return;
        // Cleared first, so a press beside the handle does not reuse the offset of an earlier
        // grab.
        grabOffset_ = glm::vec2(0.0f);
        if (RectTransform* handle = handleRect.get();
            handle && handle->gameObject()->activeInHierarchy() && handle->ContainsScreenPoint(data.position))
            grabOffset_ = handle->ScreenToLocal(data.position);
        else
            dragTo(data.position);
        return;
    case PointerEventType::InitializePotentialDrag: data.useDragThreshold = false; return;
    case PointerEventType::Drag:
        if (IsInteractable()) dragTo(data.position);
        return;
    default: Selectable::OnPointerEvent(type, data); return;
    }
}

// The value under a screen point, in the area the handle slides in (or the fill's, or the slider's own).
void Slider::dragTo(glm::vec2 screen) {
    RectTransform* area = nullptr;
    for (RectTransform* child : {handleRect.get(), fillRect.get()}) {
        // The handle's parent is preferred; the fill's is tried only if that gave no rectangle.
        if (area || !child || !child->transform()->parent()) continue;
        area = child->transform()->parent()->gameObject()->GetComponent<RectTransform>();
    }
    if (!area) area = gameObject()->GetComponent<RectTransform>();
    if (!area) return;
    const int axis = vertical() ? 1 : 0;
    const Rect r = area->rect();
    const float length = r.size()[axis];
    if (length <= 0.0f) return;
    // Moves the origin from the pivot to the bottom left. In a centred area 200 wide, a point at
    // 30 grabbed 5 right of the handle's pivot gives 30 + 100 - 5 = 125, so n is 0.625.
    const glm::vec2 local = area->ScreenToLocal(screen) - r.min() - grabOffset_;
    const float n = std::clamp(local[axis] / length, 0.0f, 1.0f);
    setNormalizedValue(reversed() ? 1.0f - n : n);
}

} // namespace gb
