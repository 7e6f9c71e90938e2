#pragma once
// DumperWorkingToolInput: the handlers of the dumper's two levers. The handler names cross
// over: DumperBody serves the lever "DumperBack" (the bed), DumperBack the lever "DumperBar"
// (the rear bar). The flags are global and, unlike the excavator's, survive a scene start:
// the levers of a new scene rest at 0.5, so a flag left set moves nothing.
#include "platform/reflect/TypeRegistry.h"
#include "scripts/GameKeys.h"

namespace gb {

class SoundManager;

class DumperWorkingToolInput : public Component {
    GB_COMPONENT(DumperWorkingToolInput, Component)
public:
    static constexpr const char* kBedLever = keys::lever::DumperBed;
    static constexpr const char* kBarLever = keys::lever::DumperBar;

    static inline bool DumperBackBodyFlag = false;   // bed lever held
    static inline bool DumperBackBarFlag = false;    // rear bar lever held

    Ref<SoundManager> sound1;                        // lever sound

    void DumperBody();
    void DumperBack();
    void ReleaseButton();

    static void ResetStatics();
};

} // namespace gb
