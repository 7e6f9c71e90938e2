#pragma once
// Blinker: shows and hides a target on a routine, and reverses a spinner by a delayed call.
#include "platform/reflect/TypeRegistry.h"

namespace gb {

class Blinker : public Component {
    GB_COMPONENT(Blinker, Component)
public:
    Ref<GameObject> target;
    float interval = 0.5f;        // seconds between toggles
    float reverseAfter = 1.0f;    // seconds until ReverseAll
    int toggles = 0;

    void Start() override;
    void ReverseAll();

private:
    Routine blink();
};

} // namespace gb
