#pragma once
// nevmeshtarget: sends the navigation agent on its object toward a target every frame.
#include "platform/reflect/TypeRegistry.h"

namespace gb {

class NavMeshAgent;

class nevmeshtarget : public Component {
    GB_COMPONENT(nevmeshtarget, Component)
public:
    Ref<GameObject> target;   // destination object

    void Start() override;
    void Update() override;

private:
    Ref<NavMeshAgent> agent;
};

} // namespace gb
