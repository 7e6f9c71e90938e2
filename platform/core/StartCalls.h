#pragma once
// StartCalls: calls its bindings once, when the scene starts (its own Start), for set-up a
// scene wires by data: a camera aimed at the vehicle, a HUD bound to it.
//   { "type": "StartCalls", "calls": [ { "target": "#smoke", "component": "ParticleSystem", "method": "Play" } ] }
// Put it last in the scene, so the other components have started before it.
#include "platform/reflect/Binding.h"
#include "platform/reflect/TypeRegistry.h"

#include <vector>

namespace gb {

class StartCalls : public Component {
    GB_COMPONENT(StartCalls, Component)
public:
    std::vector<Binding> calls;

    void Start() override;
};

} // namespace gb
