#pragma once
// DumperGauge: on the dumper, shows on its tool panel what the levers have done, while it is
// the active vehicle. Beside each lever a strip fills with how far its joint is open (the bed
// tipped, the rear bar swung up): at 10 degrees a second the bar's first seconds are hard to
// see from behind the truck, and a newcomer lets go of a key that shows nothing. The panel's
// name line counts the loads still in the bed ("BED: 15 LOADS") where the level has loads,
// the HUD's count the loads lying on the pad, and while the bed rises with loads in it the
// notice line says to keep holding: the first degrees of tip move nothing, and a newcomer
// who lets go there thinks the bed is broken.
#include "platform/reflect/TypeRegistry.h"
#include "scripts/machines/MachineTools.h"

#include <string>

namespace gb {

class Image;
class Text;

class DumperGauge : public Component {
    GB_COMPONENT(DumperGauge, Component)
public:
    Ref<GameObject> bed, bar;          // the joints
    Ref<Image> bedGauge, barGauge;     // vertical fills beside their levers
    Ref<GameObject> loads;             // the carried bodies are its children; none on most levels
    Ref<Text> mark;                    // the panel's name line
    Ref<GameObject> zone;              // the pad: its colliders' footprint
    Ref<Text> notice;                  // the HUD's notice line

    static constexpr const char* kTipLine = "keep holding R: the bed tips the load onto the pad";
    static constexpr const char* kBarShutLine = "keep holding R, and open the rear bar (T): it holds the load in";
    static constexpr const char* kPadTitle = "LOADS ON THE PAD";
    static constexpr float kNoticeSeconds = 1.0f;   // renewed while the bed rises
    static constexpr float kBarOpenEnough = 0.5f;   // of the bar's swing: the load passes under it
    static constexpr float kRisingStep = 1e-5f;     // of the bed's swing a frame: it moves

    void Update() override;

    // How far a joint is from its closed limit toward its open one, 0 to 1.
    static float Opened(const GameObject* joint, const tools::JointRow& row);
    static std::string Line(int loads);
    // What the notice says while the bed rises with `loads` in it; null when it says nothing.
    static const char* TipLine(int loads, float barOpened);

private:
    int loadsInBed() const;
    int loadsOnPad() const;
    void sayWhileTipping(int inBed, float bedOpened, float barOpened);

    float lastBed_ = 0.0f;             // how far the bed was open last frame
};

} // namespace gb
