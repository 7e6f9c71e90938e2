#pragma once
// LoaderTruckToolInput: the loader panel's lever handlers. The lever "LoaderArm" sets the
// global flag loaderBar while held; the panel's release recentres it and clears the flag.
#include "platform/reflect/TypeRegistry.h"
#include "scripts/GameKeys.h"

namespace gb {

class SoundManager;

class LoaderTruckToolInput : public Component {
    GB_COMPONENT(LoaderTruckToolInput, Component)
public:
    static constexpr const char* kArmLever = keys::lever::LoaderArm;

    static inline bool loaderBar = false;   // the arm lever is held
    static void ResetStatics() { loaderBar = false; }

    Ref<SoundManager> sound1;               // the lever sound

    void Start() override;
    void RotateArm();
    void ReleaseButton();
};

} // namespace gb
