#pragma once
// LevelComplete: a delivery zone. Loads entering its trigger are counted by tag into the
// material tallies (shared with Submitted), fill the delivery progress bar and show the
// submit button; "blocks" and the first "cement" win at once; "racks" places the crane
// loads of levels 4, 7 and 9, the third one playing the level's ending cut-scene.
#include "platform/core/Routine.h"
#include "platform/reflect/TypeRegistry.h"

#include <vector>

namespace gb {

class Image;

class LevelComplete : public Component {
    GB_COMPONENT(LevelComplete, Component)
public:
    // Material tallies, zero at each delivery zone's start.
    static inline int stone = 0, wood = 0, sand = 0, rock = 0, brick = 0, pipe = 0;

    // Bar fill added per load: full after 20 stones, 10 woods, 2 sand or rock, 15 bricks, 8 pipes.
    static constexpr float kStoneFill = 0.05f;
    static constexpr float kWoodFill = 0.1f;
    static constexpr float kHeavyFill = 0.5f;   // sand, rock
    static constexpr float kBrickFill = 0.067f;
    static constexpr float kPipeFill = 0.125f;
    static constexpr float kEndingSeconds = 6.0f;   // cut-scene before the success sequence

    Ref<GameObject> sbmt_btn;                            // the submit button
    Ref<Image> img;                                      // progress bar fill
    Ref<GameObject> image_bg;                            // progress bar background
    Ref<GameObject> dialog_cmplt, dialog_fail, sound_GP;
    Ref<GameObject> levelFourParkingOne, levelFourParkingTwo, levelFourParkingThree;
    Ref<GameObject> levelSevenParkingOne, levelSevenParkingTwo, levelSevenParkingThree;
    Ref<GameObject> levelNineParkingOne, levelNineParkingTwo, levelNineParkingThree;
    Ref<GameObject> cranePillar, craneCounter, craneRoof;   // loads hanging on the hook
    Ref<GameObject> placedPillarOne, placedPillarTwo, placedCounterOne, placedCounterTwo, placedRoofOne,
        placedRoofTwo;
    Ref<GameObject> pickThisPillar;                      // level 4's next pillar
    Ref<GameObject> levelFourEnding, levelSevenEnding, levelNineEnding;
    std::vector<Ref<GameObject>> hideLevelNine;          // 8 site objects cleared for the endings

    void Start() override;
    void OnTriggerEnter(Collider* other) override;

    void ShowLevelFourEnding();
    void ShowLevelSevenEnding();
    void ShowLevelNineEnding();
    void CompleteLevelFour();

    Routine complete();
    Routine fail();

    static void ResetStatics();

private:
    // Shows the submit button and the bar background and adds to the fill.
    void deliver(float fill);
    void placeCraneLoad();
    // One placement: hide the marker and the hanging load, show the placed one.
    void place(const Ref<GameObject>& marker, const Ref<GameObject>& hanging, const Ref<GameObject>& placed);
    // The third placement: hide the hanging load, stop drawing the marker, play the ending.
    void placeLast(const Ref<GameObject>& hanging, const Ref<GameObject>& marker, const char* ending);
    void nextPillar();
    void showSiteEnding(const Ref<GameObject>& ending);

    bool cementOnce = false;
};

} // namespace gb
