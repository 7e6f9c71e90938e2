#pragma once
// LookAt: a guidance arrow that turns its forward axis to its target every frame.
#include "platform/reflect/TypeRegistry.h"

namespace gb {

class LookAt : public Component {
    GB_COMPONENT(LookAt, Component)
public:
    Ref<GameObject> target;   // what the arrow points at; other scripts re-aim it

    void Update() override;
};

} // namespace gb
