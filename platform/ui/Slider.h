#pragma once
// Slider: a value from minValue to maxValue (0 to 1 by default) set by dragging or by code.
// A press on the handle drags it from where it was grabbed; a press elsewhere on the
// slider jumps the value there first. The fill and handle rectangles follow the value
// through their anchors. Every change of value, by drag or by setValue, calls
// onValueChanged (bound methods read value()); SetValueWithoutNotify does not.
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiEvent.h"

namespace gb {

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

template <> struct EnumNames<SliderDirection> {
    static constexpr std::array<const char*, 4> names = {"LeftToRight", "RightToLeft", "BottomToTop", "TopToBottom"};
};

class Slider : public Selectable {
    GB_COMPONENT(Slider, Selectable)
public:
    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;               // its parent is the area the handle slides in
    SliderDirection direction = SliderDirection::LeftToRight;
    float minValue = 0.0f;
    float maxValue = 1.0f;
    bool wholeNumbers = false;
    UiEvent<float> onValueChanged;

    float value() const { return value_; }
    void setValue(float v);                      // clamped (and rounded for whole numbers); notifies on change
    void SetValueWithoutNotify(float v);
    float normalizedValue() const;
    void setNormalizedValue(float n);

    void OnEnable() override;
    void LateUpdate() override;

    bool HandlesPointer(PointerEventType type) const override;
    void OnPointerEvent(PointerEventType type, PointerEventData& data) override;

private:
    void set(float v, bool notify);
    float clampValue(float v) const;
    void updateVisuals();
    void dragTo(glm::vec2 screen);
    bool vertical() const;
    bool reversed() const;
    float value_ = 0.0f;
    glm::vec2 grabOffset_{0.0f};                 // where the handle was grabbed, from its pivot
};

} // namespace gb
