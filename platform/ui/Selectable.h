#pragma once
// Selectable: the shared part of Button and Slider: whether it responds, and the colour
// tint its target graphic shows for normal, highlighted (under the mouse or holding the
// keyboard's focus), pressed and disabled.
#include "platform/core/Color.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/ui/PointerEvents.h"

namespace gb {

class Graphic;

class Selectable : public Component, public PointerHandler {
    GB_COMPONENT(Selectable, Component)
public:
    bool interactable = true;
    Ref<Graphic> targetGraphic;                  // tinted; null: the graphic on this object
    Color normalColor = Color::white();
    Color highlightedColor{1.0f, 0.93f, 0.72f, 1.0f};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    // Reached by keys as a panel's own control where only panels take the keys (a control
    // placed beside the panel it belongs to, shown only with it).
    bool panelControl = false;
    // Reached by keys while it cannot be pressed, so the screen can say why (a locked level).
    bool focusWhenOff = false;
    // Where the keys' focus starts on its screen (its main button); else the first in reading order.
    bool startFocus = false;

    bool IsInteractable() const { return interactable && isActiveAndEnabled(); }
    bool IsFocusable() const { return (interactable || focusWhenOff) && isActiveAndEnabled(); }
    bool isPressed() const { return presses_ > 0; }
    bool isHighlighted() const;
    Graphic* target() const;

    void LateUpdate() override;                  // applies the tint
    void OnDisable() override;

    bool HandlesPointer(PointerEventType type) const override;
    void OnPointerEvent(PointerEventType type, PointerEventData& data) override;

protected:
    void applyTint();
    Color stateColor() const;
    int presses_ = 0;                            // pointers holding it down
};

} // namespace gb
