#pragma once
// RecoverMachine: the recover button (V, the gamepad's Back) puts the active machine back on
// its wheels where it last stood still on them, facing the way it faced there, for a cost in
// game-clock seconds that the button's label shows before it is pressed and a short line
// confirms after. It watches the active machine each frame: upright, slower than
// `stillSpeed` and with its wheels on the ground is a place to come back to. A machine that
// cannot tip (no free body of its own, as the tower crane's head) takes no recovery and costs
// nothing: the button says so.
#include "platform/reflect/TypeRegistry.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <string>

namespace gb {

class Text;
class Timer;

class RecoverMachine : public Component {
    GB_COMPONENT(RecoverMachine, Component)
public:
    Ref<Timer> timer;               // pays the cost; none: recovering is free
    Ref<Text> label;                // the button's label, gets the cost
    Ref<Text> notice;               // the line shown after a recovery, top centre
    float cost = 10.0f;             // game-clock seconds per recovery
    float stillSpeed = 0.4f;        // m/s below which the machine stands still
    float upright = 0.9f;           // cosine of the largest tilt that counts as on its wheels
    float noticeSeconds = 2.5f;     // how long the line shows
    float lift = 0.3f;              // metres above the kept place it is put down

    void Start() override;
    void Update() override;
    // Bound to the HUD's recover button.
    void Recover();

    // "RECOVER\n-10 s"; "RECOVER" when free.
    static std::string Label(float cost);
    // A free body of its own: it can tip, so it can be recovered.
    static bool CanTip(const GameObject& machine);
    // Takes `seconds` off the clock's minutes and seconds (each minute runs from 59 to 1).
    static void Spend(Timer& clock, float seconds);

    bool hasPlace() const { return static_cast<bool>(kept_); }
    glm::vec3 place() const { return position_; }

private:
    bool standsOnItsWheels(GameObject* machine) const;

    void showLabel(bool tippable);

    Ref<GameObject> kept_;          // the machine the kept place belongs to
    int labelTippable_ = -1;        // what the label shows now: -1 not yet set
    glm::vec3 position_{0.0f};
    float yaw_ = 0.0f;              // degrees
};

} // namespace gb
