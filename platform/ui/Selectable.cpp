/*
 * Keeps a graphic's tint in step with the state of a control. Presses are counted from pointer
 * events, hover and focus are asked of EventSystem, and stateColor chooses between the colours.
 * The tint is set at once on a press or release, and again in LateUpdate to pick up changes of
 * hover, focus or interactable.
 */
#include "platform/ui/Selectable.h"

#include "platform/ui/EventSystem.h"
#include "platform/ui/Graphic.h"

namespace gb {

GB_DEFINE_COMPONENT(Selectable)

void Selectable::describe(TypeInfo<Selectable>& t) {
    t.field("interactable", &Selectable::interactable);
    t.field("targetGraphic", &Selectable::targetGraphic, "tinted by state; null: this object's graphic");
    t.field("normalColor", &Selectable::normalColor);
    t.field("highlightedColor", &Selectable::highlightedColor, "under the mouse or focused by keys");
    t.field("pressedColor", &Selectable::pressedColor);
    t.field("disabledColor", &Selectable::disabledColor);
    t.field("panelControl", &Selectable::panelControl, "keys reach it as a panel's control");
    t.field("focusWhenOff", &Selectable::focusWhenOff, "keys reach it while it cannot be pressed");
    t.field("startFocus", &Selectable::startFocus, "the keys' focus starts here");
}

Graphic* Selectable::target() const {
    if (Graphic* g = targetGraphic.get()) return g;
    return gameObject()->GetComponent<Graphic>();
}

void Selectable::applyTint() {
    if (Graphic* g = target()) g->tint = stateColor();
}

// A control that cannot be pressed keeps its faded alpha while the keys' focus is on it.
Color Selectable::stateColor() const {
    if (!IsInteractable())
        return isHighlighted() ? Color{highlightedColor.r, highlightedColor.g, highlightedColor.b, disabledColor.a} : disabledColor;
    // Tested after the disabled case, so a control switched off while held shows as disabled
    // although its count is still above zero.
    if (isPressed()) return pressedColor;
    return isHighlighted() ? highlightedColor : normalColor;
}

bool Selectable::isHighlighted() const {
    return EventSystem::hovered() == this || (EventSystem::focusShown() && EventSystem::focused() == this);
}

void Selectable::LateUpdate() { applyTint(); }

void Selectable::OnDisable() {
    // A release may not arrive while disabled; a count left over would show the control as pressed
    // once enabled again.
    presses_ = 0;
    if (Graphic* g = target()) g->tint = normalColor;
}

bool Selectable::HandlesPointer(PointerEventType type) const {
    return type == PointerEventType::PointerDown || type == PointerEventType::PointerUp;
}

void Selectable::OnPointerEvent(PointerEventType type, PointerEventData&) {
    if (type == PointerEventType::PointerDown && IsInteractable()) ++presses_;
    // With two pointers down, one release leaves the count at 1 and the control pressed. The check
    // ignores the release of a press that was not counted.
    if (type == PointerEventType::PointerUp && presses_ > 0) --presses_;
    applyTint();
}

} // namespace gb
