#pragma once
// cutterworking: the cutter excavator's task, the driller's course with a spinning disc.
// Its first "park" entry shows the cut button; rock contact unbroken for cuttersec seconds
// finishes the cut: "bigstone" hides and the pieces under "PickedStone" fall (their bodies
// stop being kinematic). The next "park" entry hands the site to the dumper. While the
// button is held the disc turns about its local X; the dust follows the
// driller's rule (DrillerWorking::DustStep).
#include "platform/core/Routine.h"
#include "platform/reflect/TypeRegistry.h"
#include "scripts/machines/earth/RockToolCourse.h"

namespace gb {

class VehicleManager;

class cutterworking : public Component {
    GB_COMPONENT(cutterworking, Component)
public:
    static constexpr float kDiscStep = 20.0f;   // degrees a 60th of a second, plus the time scale
    static constexpr float kDiscRate = 60.0f;   // those steps a second

    Ref<GameObject> cutterbtn;                   // the hold-to-cut button; hidden until the first park
    Ref<GameObject> cutter;                      // the disc
    Ref<GameObject> particles;                   // "DustStorm", found at start (the machine's own first)
    Ref<GameObject> Mainparking;                 // "MainParking", found at start
    Ref<GameObject> cutterparking;               // "cutterparking", found at start
    Ref<GameObject> dumperparking;               // "dumperparking", found at start
    Ref<GameObject> bigstone;                    // "bigstone", the uncut rock, found at start
    Ref<GameObject> smallstone;                  // "PickedStone", whose children are the pieces
    Ref<GameObject> cutterdialoge;               // played at the first park
    Ref<GameObject> drivedialoge;                // played when the cut is done
    Ref<VehicleManager> vehicle;

    void Start() override;
    void Update() override;
    void OnTriggerEnter(Collider* other) override;
    void OnTriggerExit(Collider* other) override;

    void CutterButtonPress();
    void CutterButtonRelease();
    Routine MoveToNextTask();

    bool cutting() const { return playparticles; }
    bool finished() const { return cuttingdone; }
    // Seconds of the current unbroken rock contact, the whole work time once finished.
    float workedSeconds() const;
    float workSeconds() const { return cuttersec; }

private:
    void park(GameObject& spot);
    void releasePieces();

    double contactSince = -1.0;                  // game time the rock contact began; -1 off the rock
    bool playparticles = false;                  // the disc is on the rock
    bool cutterbtnPress = false;
    bool cuttingdone = false;
    float cuttersec = 10.0f;                     // seconds of unbroken contact
    RockToolCourse course_;
};

} // namespace gb
