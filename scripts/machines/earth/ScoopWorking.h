#pragma once
// ScoopWorking: the excavator bucket's work in the excavation level. Held up in a sand heap
// the bucket fills (the heap wears down; the second fill takes the rest and shows
// levelThreeCompleteTrigger); tipped (craneworking::ScoopNow) over the dumper's top
// trigger, or with its forward ray meeting any collider, it empties. Loose stones are
// picked and dropped the same way. The excavator entering "destination" plays the ending
// cut-scene and then the level-success sequence; entering water fails the level.
//
// The scene puts one on the bucket (heap, dumper and stone contacts) and one on the
// excavator's root (water, parking and destination contacts); the load state is global.
// The ray has no length limit, as the game has it: a tipped bucket whose ray meets the
// ground empties onto it.
//
// In a site task (Gameconstant::siteTask) the active excavator entering the "park" spot of
// "MainParking" sets ExcavatorParked and completes the task, once: the course's end, which
// the dumper's parking (CheckDropedIce) also reads.
#include "platform/core/Routine.h"
#include "platform/reflect/TypeRegistry.h"

namespace gb {

class GameCompleteScript;

class ScoopWorking : public Component {
    GB_COMPONENT(ScoopWorking, Component)
public:
    static constexpr float kLoadScale = 1.5f;          // the sand load's local scale when filled
    static constexpr const char* kStoneTemplate = "scoopstone1";

    static inline bool icepicked = false;              // the bucket holds a sand load
    static inline int icecount = 0;                    // fills begun since the scene started
    static inline bool stonepicked = false;            // the bucket holds a stone

    Ref<GameObject> scoop;                             // ray origin and direction; first child: pouring effect
    Ref<GameObject> scoopice;                          // the sand load drawn in the bucket
    Ref<GameObject> scoopstone;                        // the stone drawn in the bucket
    Ref<GameObject> dropedStone;                       // the last stone a drop created
    Ref<GameObject> levelThreeCompleteTrigger;         // shown by the second fill
    Ref<GameObject> holeTwo, holeThree;                // shown by the cut-scene
    Ref<GameObject> planeTwo, planeThree;              // hidden by the cut-scene
    Ref<GameObject> cutsceneCamera;                    // shown by the cut-scene
    Ref<GameObject> dialog_cmplt;                      // level-complete panel
    Ref<GameObject> sound_GP;                          // gameplay sound object
    Ref<GameCompleteScript> gamecond;
    float distance = 1.0f;                             // scales the ray direction; no length limit
    bool ExcavatorParked = false;                      // parked on "MainParking" in a site task; read by CheckDropedIce

    void Start() override;
    void Update() override;
    void OnTriggerStay(Collider* other) override;
    void OnTriggerEnter(Collider* other) override;

    Routine DelayCall(Ref<GameObject> temp);
    Routine StopParticles(Ref<GameObject> temp);
    Routine ShowCutscene();
    Routine Complete();

    // Whether the ending has started this scene run (it runs once, whichever part entered).
    static bool EndingStarted() { return endingStarted; }
    static void ResetStatics();

private:
    void InvokeLevelComplete();
    void fill(GameObject* heap);
    void startEmptying();
    void dropStone();
    void pickStone(GameObject* stone);
    void parkOnMain(GameObject* park);
    GameObject* pouring() const;

    static inline bool endingStarted = false;
    bool onceLevelThree = false;                       // the success reports have been sent
};

} // namespace gb
