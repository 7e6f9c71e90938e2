#pragma once
// MixerTruckDrum: turns the mixer truck's drum about its long (local z) axis, faster while
// the truck fills or unloads. A look only: no rule depends on it.
#include "platform/reflect/TypeRegistry.h"

namespace gb {

class MixerTruckDrum : public Component {
    GB_COMPONENT(MixerTruckDrum, Component)
public:
    Ref<GameObject> drum;          // the turning part; carries no collider
    float turnSpeed = 45.0f;       // degrees per second while driving
    float pouringSpeed = 220.0f;   // degrees per second while filling or unloading

    void Update() override;
};

} // namespace gb
