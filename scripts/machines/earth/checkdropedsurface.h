#pragma once
// checkdropedsurface: on an object that must not reach the ground. Once it no longer
// carries a tag ("Untagged"), touching a surface tagged "Plan" fails the level.
#include "platform/reflect/TypeRegistry.h"

namespace gb {

class GameCompleteScript;

class checkdropedsurface : public Component {
    GB_COMPONENT(checkdropedsurface, Component)
public:
    Ref<GameCompleteScript> gamecond;

    void OnCollisionEnter(const Collision& c) override;
};

} // namespace gb
