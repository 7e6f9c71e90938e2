#pragma once
// pointerCheck: hangs its object (a pointer or arrow) under the active vehicle at scene start.
#include "platform/reflect/TypeRegistry.h"

namespace gb {

class pointerCheck : public Component {
    GB_COMPONENT(pointerCheck, Component)
public:
    void Start() override;
};

} // namespace gb
