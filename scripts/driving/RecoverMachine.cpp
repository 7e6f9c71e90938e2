/*
 * Remembers the last place where the active machine stood still and puts the machine back there on
 * request. Update refreshes the kept machine, position and yaw while CanTip and standsOnItsWheels
 * both hold; Recover reads them, stops the bodies and charges the clock through Spend. Nothing is
 * kept until the first frame that passes both tests.
 */
#include "scripts/driving/RecoverMachine.h"

#include "platform/physics/Rigidbody.h"
#include "platform/physics/WheelCollider.h"
#include "platform/ui/Text.h"
#include "scripts/GameKeys.h"
#include "scripts/state/Constants.h"
#include "scripts/state/TimedNotice.h"
#include "scripts/state/Timer.h"

#include <algorithm>
#include <cmath>

namespace gb {

GB_DEFINE_COMPONENT(RecoverMachine)

void RecoverMachine::describe(TypeInfo<RecoverMachine>& t) {
    t.field("timer", &RecoverMachine::timer, "pays the cost");
    t.field("label", &RecoverMachine::label, "the button's label");
    t.field("notice", &RecoverMachine::notice, "line shown after a recovery");
    t.field("cost", &RecoverMachine::cost, "game-clock seconds per recovery").range(0, 120).unit("s");
    t.field("stillSpeed", &RecoverMachine::stillSpeed, "below it the machine stands still").range(0, 5).unit("m/s");
    t.field("upright", &RecoverMachine::upright, "cosine of the largest tilt on its wheels").range(0, 1);
    t.field("noticeSeconds", &RecoverMachine::noticeSeconds, "how long the line shows").range(0, 10).unit("s");
    t.field("lift", &RecoverMachine::lift, "put down this far above the kept place").range(0, 3).unit("m");
    t.method("Recover", &RecoverMachine::Recover);
}

std::string RecoverMachine::Label(float cost) {
    if (cost <= 0.0f) return "RECOVER";
    return "RECOVER\n-" + std::to_string(static_cast<int>(std::lround(cost))) + " s";
}

void RecoverMachine::Spend(Timer& clock, float seconds) {
    constexpr float kMinuteRun = 58.0f;   // seconds a minute lasts on the clock
    float sec = clock.sec - seconds;
    // Borrows whole minutes until at least one second shows. From 2 min 5 s, a cost of 10 gives
    // -5, then 53 with 1 min left. With no minutes left the result stops at 0.
    while (sec < 1.0f && clock.min > 0) {
        sec += kMinuteRun;
        --clock.min;
    }
    clock.sec = std::max(sec, 0.0f);
}

bool RecoverMachine::CanTip(const GameObject& machine) {
    const auto* body = machine.GetComponent<Rigidbody>();
    return body && !body->isKinematic;
}

void RecoverMachine::showLabel(bool tippable) {
    // Update calls this each frame, so the text is rebuilt only when the state changes; the -1
    // from Start matches neither 0 nor 1 and forces the first write.
    if (labelTippable_ == static_cast<int>(tippable)) return;
    labelTippable_ = tippable;
    if (label) label->text = Label(timer && tippable ? cost : 0.0f);
}

void RecoverMachine::Start() {
    labelTippable_ = -1;
    showLabel(true);
    if (notice) notice->gameObject()->SetActive(false);
}

// On its wheels: upright, and every wheel that has a collider touching the ground (a machine
// on tracks without wheel colliders counts by its tilt alone).
bool RecoverMachine::standsOnItsWheels(GameObject* machine) const {
    // At the default 0.9 a tilt beyond about 26 degrees fails.
    if (glm::dot(machine->transform()->up(), glm::vec3(0, 1, 0)) < upright) return false;
    auto* body = machine->GetComponent<Rigidbody>();
    if (body && glm::length(body->velocity()) > stillSpeed) return false;
    bool grounded = true;
    machine->ForEachComponentInChildren<WheelCollider>([&grounded](const WheelCollider* w) { grounded = grounded && w->isGrounded(); });
    return grounded;
}

void RecoverMachine::Update() {
    GameObject* machine = GameObject::FindWithTag(keys::tag::ActiveVehicle);
    if (!machine || !machine->activeInHierarchy()) return;
    showLabel(CanTip(*machine));
    // A failed test leaves the earlier place untouched, so a fallen machine still has somewhere to
    // return to.
    if (!CanTip(*machine) || !standsOnItsWheels(machine)) return;
    kept_ = machine;
    position_ = machine->transform()->position();
    yaw_ = machine->transform()->eulerAngles().y;
}

void RecoverMachine::Recover() {
    if (!Constants::gameStart) return;
    GameObject* machine = GameObject::FindWithTag(keys::tag::ActiveVehicle);
    if (machine && !CanTip(*machine)) return TimedNotice::Say(notice.get(), "This machine cannot tip: nothing to recover", noticeSeconds);
    // After a change of machine the kept place belongs to the previous one, so nothing moves or is
    // charged until the new one has stood still.
    if (!machine || machine != kept_.get()) return;
    Transform* t = machine->transform();
    t->setPosition(position_ + glm::vec3(0, lift, 0));
    // Only yaw is restored; zero pitch and roll set the machine upright.
    t->setRotation(Transform::EulerToQuat({0.0f, yaw_, 0.0f}));
    // Child bodies are stopped too, or speed from the fall would carry on after the move.
    for (Rigidbody* body : machine->GetComponentsInChildren<Rigidbody>()) {
        body->setVelocity(glm::vec3(0.0f));
        body->setAngularVelocity(glm::vec3(0.0f));
    }
    if (timer && cost > 0.0f) {
        Spend(*timer, cost);
        const std::string paid = std::to_string(static_cast<int>(std::lround(cost)));
        TimedNotice::Say(notice.get(), "Back on the wheels: -" + paid + " s", noticeSeconds);
        return;
    }
    TimedNotice::Say(notice.get(), "Back on the wheels", noticeSeconds);
}

} // namespace gb
