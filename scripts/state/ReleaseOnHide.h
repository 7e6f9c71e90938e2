#pragma once
// ReleaseOnHide: a HUD control hidden while a finger holds it hears that finger let go. The
// pointer path sends a hidden object no release, so a pedal or steering button held as the
// driving controls hide (a hint, a parked mixer truck) would otherwise stay pressed and the
// vehicle drive on. Sits beside the control's EventTrigger and runs its PointerUp entries.
#include "platform/reflect/TypeRegistry.h"
#include "platform/ui/PointerEvents.h"

namespace gb {

class ReleaseOnHide : public Component, public PointerHandler {
    GB_COMPONENT(ReleaseOnHide, Component)
public:
    bool HandlesPointer(PointerEventType type) const override;
    void OnPointerEvent(PointerEventType type, PointerEventData& data) override;
    void OnDisable() override;

    bool held() const { return held_; }

private:
    bool held_ = false;
};

} // namespace gb
