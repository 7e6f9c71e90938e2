#pragma once
// Checkpoint: a marker that pulses in height, easing between a tall and a short scale.
#include "platform/reflect/TypeRegistry.h"

namespace gb {

class Checkpoint : public Component {
    GB_COMPONENT(Checkpoint, Component)
public:
    float maxSize = 4.0f;     // tall height scale
    float minSize = 1.4f;     // short height scale
    float delayTime = 0.3f;   // seconds between switches
    float speed = 7.0f;       // easing rate per second

    void Start() override;
    void Update() override;

private:
    Routine ScaleChange();

    float sizeTemp = 1.0f;    // current goal height scale
    bool state = false;       // false: next switch goes to maxSize
    Ref<Transform> trans;
};

} // namespace gb
