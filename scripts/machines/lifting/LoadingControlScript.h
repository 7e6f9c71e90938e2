#pragma once
// LoadingControlScript: a two-joint tool worked with press-and-hold buttons, stepped per
// physics step: an arm (child 0 of child 3) in fixed 0.1-degree steps between 295 and 358
// degrees, and a second joint (child 0 of child 0 of child 1) that follows the crane swing
// lever at 20 deg/s between 330 (-30) and 83 degrees while its button is held.
#include "platform/reflect/TypeRegistry.h"

namespace gb {

class SoundManager;

class LoadingControlScript : public Component {
    GB_COMPONENT(LoadingControlScript, Component)
public:
    static constexpr float kArmStep = 0.1f;       // degrees per physics step
    static constexpr float kArmHighest = 295.0f;  // local Euler X, degrees
    static constexpr float kArmLowest = 358.0f;
    static constexpr float kJointRate = 20.0f;    // deg/s

    bool doArmRotateUp = false;
    bool doArmRotateDown = false;
    bool doScoopRotateUp = false;                 // set and cleared, read by nothing
    bool doScoopRotateDown = false;
    Ref<SoundManager> sound1;                     // lever sound
    Ref<GameObject> craneextendedbaar;            // not used

    void FixedUpdate() override;

    void DoArmRotateUp();
    void ReleaseArmRotateUp();
    void DoArmRotateDown();
    void ReleaseArmRotateDown();
    void DoScoopRotateUp();
    void ReleaseScoopRotateUp();
    void DoScoopRotateDown();
    void ReleaseScoopRotateDown();

private:
    Transform* joint(int outer, int inner, int innermost = -1) const;
};

} // namespace gb
