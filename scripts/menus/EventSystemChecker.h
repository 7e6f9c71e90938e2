#pragma once
// EventSystemChecker: gives a scene the event system its buttons need, when it has none.
#include "platform/reflect/TypeRegistry.h"

namespace gb {

class EventSystemChecker : public Component {
    GB_COMPONENT(EventSystemChecker, Component)
public:
    void Awake() override;
};

} // namespace gb
