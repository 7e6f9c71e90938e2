#pragma once
// Button: calls onClick when a pointer pressed on it is released on it, while interactable.
// A key role lets a key press it wherever the focus is: the back key (Esc, Backspace, the
// gamepad's B) presses the topmost reachable Back button, so Esc closes the panel in front;
// any key presses an AnyKey button (a full-screen ad's close).
#include "platform/core/EnumNames.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiEvent.h"

namespace gb {

enum class KeyRole { None, Back, AnyKey };
template <> struct EnumNames<KeyRole> { static constexpr std::array<const char*, 3> names = {"None", "Back", "AnyKey"}; };

class Button : public Selectable {
    GB_COMPONENT(Button, Selectable)
public:
    UiEvent<> onClick;
    KeyRole keyRole = KeyRole::None;

    bool HandlesPointer(PointerEventType type) const override;
    void OnPointerEvent(PointerEventType type, PointerEventData& data) override;
};

} // namespace gb
