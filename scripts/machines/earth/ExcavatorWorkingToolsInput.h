#pragma once
// ExcavatorWorkingToolsInput: the excavator tool panel's lever handlers. Moving a lever
// off rest sets its flag and the shared swing factor `speed` (2v - 1 from that lever);
// letting go of any lever recentres all four and clears every flag. The state is global:
// craneworking reads it on every excavator.
#include "platform/reflect/TypeRegistry.h"

namespace gb {

class SoundManager;

class ExcavatorWorkingToolsInput : public Component {
    GB_COMPONENT(ExcavatorWorkingToolsInput, Component)
public:
    // The levers' object names, in the panel's release order.
    static constexpr const char* kSwingLever = "ExcavatorUpperRoate";
    static constexpr const char* kDipperLever = "ExcavatorDipper";
    static constexpr const char* kBoomLever = "ExcavatorBoom";
    static constexpr const char* kBucketLever = "ExcavatorTool";

    static inline bool rotatecrane = false;     // swing lever active
    static inline bool rotateup = false;        // dipper lever active
    static inline bool craneextend = false;     // boom lever active
    static inline bool CraneToolflag = false;   // bucket lever active
    static inline float speed = 0.0f;           // signed swing factor, -1 to 1, from the last lever handled

    Ref<SoundManager> sound1;                   // lever sound

    void Start() override;

    void RoateCrane();
    void RotateUp();
    void CraneExtend();
    void CraneTool();
    void ReleaseRotateButton();
    void RotateOnPressButton();

    static void ResetStatics();

private:
    void handle(const char* lever, bool& flag);
};

} // namespace gb
