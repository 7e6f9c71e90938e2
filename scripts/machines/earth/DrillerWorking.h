#pragma once
// DrillerWorking: the driller excavator's task. Its first "park" entry shows the drill
// button; after that, rock contact (a "stone" trigger) unbroken for drilsec seconds
// finishes the drilling and shows its own parking spot; the next "park" entry hands the
// site to the cutter. Holding the button spins the bit; the dust grows while the drill is
// both held and on the rock and shrinks once neither is (the rule the cutter shares).
//
// The rock meets the drill's tip, which hangs from the arm's own bodies: a ContactRelay on
// the tip forwards its "stone" contacts here; "park" contacts come from the machine's body.
#include "platform/core/Routine.h"
#include "platform/reflect/TypeRegistry.h"
#include "scripts/machines/earth/RockToolCourse.h"

namespace gb {

class ParticleSystem;
class VehicleManager;

class DrillerWorking : public Component {
    GB_COMPONENT(DrillerWorking, Component)
public:
    static constexpr float kDustMax = 25.0f;     // start size grows while at most this
    static constexpr float kDustMin = 1.0f;      // and shrinks while at least this
    static constexpr float kDustGrow = 6.0f;     // per second: 0.1 a frame at 60 frames a second
    static constexpr float kDustShrink = 18.0f;  // per second: 0.3 a frame at 60

    Ref<GameObject> drillbtn;                    // the hold-to-drill button; hidden until the first park
    Ref<GameObject> drillBit;                    // its default animation spins while the button is held
    Ref<GameObject> particles;                   // "DustStorm", found at start (the machine's own first)
    Ref<GameObject> Mainparking;                 // "MainParking", found at start
    Ref<GameObject> drillerparking;              // "drillerparking", found at start
    Ref<GameObject> dilldialoge;                 // played at the first park
    Ref<GameObject> drivedialoge;                // its animation stops when the drilling ends
    Ref<VehicleManager> vehicle;

    void Start() override;
    void Update() override;
    void OnTriggerEnter(Collider* other) override;
    void OnTriggerExit(Collider* other) override;

    void DrillButtonPress();
    void DrillButtonRelease();
    Routine MoveToNextTask();

    bool drilling() const { return playparticles; }
    bool finished() const { return drillingdone; }
    // Seconds of the current unbroken rock contact, the whole work time once finished.
    float workedSeconds() const;
    float workSeconds() const { return drilsec; }

    // One frame of the dust rule on the effect's start size, over dt seconds of unscaled time.
    static void DustStep(ParticleSystem* dust, bool contact, bool pressed, float dt);
    // The effect named "DustStorm" under the machine, else the scene's.
    static GameObject* FindDust(GameObject* machine);

private:
    void park(GameObject& spot);

    double contactSince = -1.0;                  // game time the rock contact began; -1 off the rock
    bool playparticles = false;                  // the drill is on the rock
    bool drillbtnPress = false;
    bool drillingdone = false;
    float drilsec = 10.0f;                       // seconds of unbroken contact
    RockToolCourse course_;
};

} // namespace gb
