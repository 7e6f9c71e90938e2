#pragma once
// Button: calls onClick when a pointer pressed on it is released on it, while interactable.
#include "platform/ui/Selectable.h"
#include "platform/ui/UiEvent.h"

namespace gb {

class Button : public Selectable {
    GB_COMPONENT(Button, Selectable)
public:
    UiEvent<> onClick;

    bool HandlesPointer(PointerEventType type) const override;
    void OnPointerEvent(PointerEventType type, PointerEventData& data) override;
};

} // namespace gb
