#pragma once
// ChangeChainTexture: scrolls a crawler track's texture with its vehicle's first wheel. Only
// the vehicle active when the scene starts scrolls; the offset is the time since start times
// the wheel's rpm (not a running sum), so it jumps when the rpm changes.
#include "platform/reflect/TypeRegistry.h"

namespace gb {

class CarController;

class ChangeChainTexture : public Component {
    GB_COMPONENT(ChangeChainTexture, Component)
public:
    static constexpr float kMinRpm = 0.2f;

    void Start() override;
    void Update() override;

private:
    Ref<CarController> carscript;
};

} // namespace gb
