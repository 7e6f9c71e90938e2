#pragma once
// cudedropscript: an obstacle held still (a kinematic body in the scene) that drops `delay`
// seconds after anything touches it. Every contact starts a countdown; the first to end
// releases it for good.
#include "platform/reflect/TypeRegistry.h"

namespace gb {

class cudedropscript : public Component {
    GB_COMPONENT(cudedropscript, Component)
public:
    float delay = 3.7f;   // seconds from a contact to the drop

    void OnCollisionEnter(const Collision& c) override;

private:
    Routine Delayhurdle();
};

} // namespace gb
