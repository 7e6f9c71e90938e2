#pragma once
// PlowTruckToolInput: the plow panel's lever handlers. The lever "PlowHead" sets the global
// flag PlowHead while held; the panel's release recentres it and clears the flag.
#include "platform/reflect/TypeRegistry.h"

namespace gb {

class SoundManager;

class PlowTruckToolInput : public Component {
    GB_COMPONENT(PlowTruckToolInput, Component)
public:
    static constexpr const char* kBladeLever = "PlowHead";

    static inline bool PlowHead = false;    // the blade lever is held
    static void ResetStatics() { PlowHead = false; }

    Ref<SoundManager> sound1;               // the lever sound

    void Start() override;
    void RotateArm();
    void ReleaseButton();
};

} // namespace gb
