#pragma once
// levelSteps: the staged steps of levels 1, 3 and 9. The first stage is worked with the
// loader (stones) or the excavator (sand) while its tool panel shows; when the stage's bar
// is full the level is handed over to the dumper once, the next objective line shows and
// `colider` is switched on 8 s later. In level 5 each brick entering starts a delay of its
// own, so the trigger shows 8 s after the first.
#include "platform/core/Routine.h"
#include "platform/reflect/TypeRegistry.h"

namespace gb {

class CarAudioController;
class Image;
class Text;
class VehicleManager;
class levelManage;

class levelSteps : public Component {
    GB_COMPONENT(levelSteps, Component)
public:
    static constexpr float kStoneFill = 0.05f;       // 20 stones
    static constexpr float kSandFill = 0.5f;         // 2 loads in level 3
    static constexpr float kSandFillNine = 0.34f;    // 3 loads in level 9
    static constexpr float kObjectiveSeconds = 5.0f;
    static constexpr float kTriggerDelay = 8.0f;
    static constexpr const char* kStoneObjective = "Follow the direction and drop these Stones.";
    // Level 1's hand-over, said on the notice line: which machine now answers and where to.
    static constexpr const char* kDumperNotice = "Now drive the dumper: follow the arrow to the green pad.";
    static constexpr const char* kSandObjective = "Need some Sand for material usage, Drop to required destinantion.";
    static constexpr int kSandLoads = 2;             // level 3's fills of the bar, counted on the HUD
    static constexpr const char* kSandCountTitle = "LOADS IN THE DUMPER";

    Ref<VehicleManager> vehicle;
    Ref<levelManage> levelmanage;                   // gives the loader and the excavator
    Ref<GameObject> loader_cntrl, scoop_cntrl;      // a stage counts only while its panel shows
    Ref<GameObject> colider;                        // switched on after the delay
    Ref<Image> img;                                 // stage progress bar fill
    Ref<GameObject> image_bg;                       // its background
    Ref<GameObject> dumper_arrow;                   // shown at the hand-over
    Ref<GameObject> objctv1, objctv2;               // objective panel and its Text
    Ref<CarAudioController> audiocontrol;
    Ref<Text> notice;                               // says what the hand-over changes

    void Start() override;
    void OnTriggerEnter(Collider* other) override;

private:
    void stoneEntered();
    void sandEntered(float fill, int& counter);
    // Hand-over, objective and delay, once per stage.
    void finishStage(const Ref<GameObject>& machine, const Ref<GameObject>& panel, bool& done);
    bool full() const;
    Routine handOver(Ref<GameObject> machine, Ref<GameObject> panel);
    Routine stageObjective();
    Routine triggerDelay();

    int count = 0, count3 = 0, count9 = 0;   // stones, sand of level 3, sand of level 9
    bool loaderDone = false, scooperDone = false;
};

} // namespace gb
