/*
 * Waits for the named machine to come to rest in this object's zone, then speaks through
 * TimedNotice. Update has two phases split by said_: first it looks for the stop each frame, then
 * it leaves the frame to sayThen, which counts left_ down to the follow-up line. OnEnable resets
 * both, so switching the object on again lets the lines be said again.
 */
#include "scripts/state/StopNotice.h"

#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/Text.h"
#include "scripts/GameKeys.h"
#include "scripts/state/TimedNotice.h"

namespace gb {

GB_DEFINE_COMPONENT(StopNotice)

void StopNotice::describe(TypeInfo<StopNotice>& t) {
    t.field("notice", &StopNotice::notice, "the HUD's notice line");
    t.field("machine", &StopNotice::machine, "the machine that must stop, by object name");
    t.field("line", &StopNotice::line, "what the notice says");
    t.field("then", &StopNotice::then, "said when the line's time is up");
    t.field("half", &StopNotice::half, "half extents of the zone").range(0, 50).unit("m");
    t.field("stillSpeed", &StopNotice::stillSpeed, "below it the machine stands still").range(0, 5).unit("m/s");
    t.field("seconds", &StopNotice::seconds, "how long the notice shows").range(1, 30).unit("s");
}

void StopNotice::OnEnable() {
    said_ = false;
    left_ = 0.0f;
}

// Each axis is tested on its own: with half at (5, 2, 4.5), local (4, 1, 5) is outside, since 5
// exceeds 4.5. A vehicle without a Rigidbody counts as standing still.
bool StopNotice::stoppedInside(const GameObject* vehicle) const {
    const glm::vec3 local = transform()->InverseTransformPoint(vehicle->transform()->position());
    if (glm::any(glm::greaterThan(glm::abs(local), half))) return false;
    const auto* body = vehicle->GetComponent<Rigidbody>();
    return !body || glm::length(body->velocity()) < stillSpeed;
}

void StopNotice::sayThen() {
    if (left_ <= 0.0f) return;
    left_ -= Time::unscaledDeltaTime;
    // Reached with left_ at or below 0 only on the frame it runs out; the guard above ends later
    // calls, so this is said once.
    if (left_ <= 0.0f && !then.empty()) TimedNotice::Say(notice.get(), then, seconds);
}

void StopNotice::Update() {
    if (said_) return sayThen();
    GameObject* active = GameObject::FindWithTag(keys::tag::ActiveVehicle);
    if (!active || active->name != machine || !stoppedInside(active)) return;
    said_ = true;
    left_ = seconds;
    TimedNotice::Say(notice.get(), line, seconds);
}

} // namespace gb
