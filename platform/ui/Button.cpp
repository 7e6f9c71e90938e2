/*
 * Adds the click to what Selectable handles: a PointerClick runs onClick if the button is
 * interactable, and other pointer events go on to Selectable.
 */
#include "platform/ui/Button.h"

namespace gb {

GB_DEFINE_COMPONENT(Button)

void Button::describe(TypeInfo<Button>& t) {
    t.field("onClick", &Button::onClick);
    t.field("keyRole", &Button::keyRole, "Back: pressed by Esc, Backspace or the gamepad's B; AnyKey: by any key");
}

bool Button::HandlesPointer(PointerEventType type) const {
    // Clicks are accepted whether or not the button is interactable; OnPointerEvent then drops
    // them.
    return type == PointerEventType::PointerClick || Selectable::HandlesPointer(type);
}

void Button::OnPointerEvent(PointerEventType type, PointerEventData& data) {
    if (type != PointerEventType::PointerClick) {
        Selectable::OnPointerEvent(type, data);
        return;
    }
    if (IsInteractable()) onClick.Invoke();
}

} // namespace gb
