#pragma once
// HookTouch: on a crane's hook body, whose contacts (and those of the load hanging from it)
// reach the hook and not the crane: tells the crane's HookSign that the hook touched down.
#include "platform/reflect/TypeRegistry.h"

namespace gb {

class HookSign;

class HookTouch : public Component {
    GB_COMPONENT(HookTouch, Component)
public:
    Ref<HookSign> sign;

    void OnCollisionEnter(const Collision& c) override;
};

} // namespace gb
