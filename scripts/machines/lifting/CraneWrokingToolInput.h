#pragma once
// CraneWrokingToolInput: the crane levers' handlers and the lever state they set, global
// for the whole program. A lever handler runs when its lever leaves rest; the release
// recentres the levers (only the swing lever on the tower-crane levels 7 and 9) and clears
// every flag.
#include "platform/reflect/TypeRegistry.h"

namespace gb {

class SoundManager;

class CraneWrokingToolInput : public Component {
    GB_COMPONENT(CraneWrokingToolInput, Component)
public:
    static inline bool rotatecraneflag = false;   // swing lever "CraneUpperRoate" held
    static inline bool rotateupflag = false;      // boom lever "CraneDipper" held
    static inline bool craneextendflag = false;   // telescope lever "CraneBoom" held
    static inline float speed = 0.0f;             // 2v - 1 of the lever last touched; read by no driver

    Ref<SoundManager> sound1;                     // lever sound

    void Start() override;

    void RoateCrane();
    void RotateUp();
    void CraneExtend();
    void ReleaseRotateButton();
    void RotateOnPressButton();
    void CraneTool();

    static void ResetStatics();
};

} // namespace gb
