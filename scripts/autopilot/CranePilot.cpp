/*
 * Runs the crane in stages: close the objective panel, drive to the working spot, then work the
 * levers. A stage that is not done returns before the next can start. The lever stage keeps no
 * plan of its own; it measures the boom tip afresh on each call and moves at most one joint toward
 * the target, which hookAttach's static state selects.
 */
#include "scripts/autopilot/CranePilot.h"

#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/ui/RectTransform.h"
#include "scripts/autopilot/TouchHands.h"
#include "scripts/GameKeys.h"
#include "scripts/machines/lifting/Longcraneworking.h"
#include "scripts/machines/lifting/hookAttach.h"

#include <cmath>

namespace gb {
namespace {

struct Tolerances {
    float height, radius;   // m
    float swing;            // degrees
};
// An error within these counts as arrived. A tip 0.2 m too low still raises the boom with kStick
// but not with kKeys.
constexpr Tolerances kStick{0.15f, 0.15f, 0.8f};
// A key moves a joint for kMinHold at least, so a keyboard crane stops within more.
constexpr Tolerances kKeys{0.35f, 0.3f, 1.5f};
constexpr int kOkFinger = 9;   // beside the driving fingers of TouchHands

// MobileCrane is looked up first and wins if both cranes are shown.
Longcraneworking* craneDriver() {
    Longcraneworking* found = nullptr;
    for (const char* name : {"MobileCrane", "TowerCrane"}) {
        GameObject* g = GameObject::Find(name);
        if (!found && g) found = g->GetComponentInChildren<Longcraneworking>();
    }
    return found;
}

GameObject* tipOf(Longcraneworking* crane) {
    Transform* tip = crane && crane->craneextendedbaar ? crane->craneextendedbaar->transform()->Find("BoomTip") : nullptr;
    return tip ? tip->gameObject() : nullptr;
}

} // namespace

void CranePilot::Drive() {
    if (closeObjective() || !drive()) return;
    work();
}

// True while it closes the objective panel: Enter (or a finger on OK) goes down and comes up
// again kMinHold later, as a player's press does.
bool CranePilot::closeObjective() {
    const bool touch = TouchHands::Active();
    if (okPressed_ >= 0.0) {
        // Returning true during the hold keeps pedals and levers untouched until the press is
        // over.
        if (Time::unscaledTime - okPressed_ < RouteDriver::kMinHold) return true;
        if (touch) Input::PushTouch(kOkFinger, TouchPhase::Ended, okAt_);
        else Input::PushKey(Key::Return, false);
        okPressed_ = -1.0;
        return true;
    }
    GameObject* panel = GameObject::Find(keys::name::ObjectivePanel);
    Transform* ok = panel ? panel->transform()->Find(keys::name::ObjectiveOk) : nullptr;
    auto* rect = ok ? ok->gameObject()->GetComponent<RectTransform>() : nullptr;
    if (!rect) return false;
    // Kept for the release, which must end at the same point even if the panel has gone by then.
    okAt_ = rect->screenRect().center();
    if (touch) Input::PushTouch(kOkFinger, TouchPhase::Began, okAt_);
    else Input::PushKey(Key::Return, true);
    okPressed_ = Time::unscaledTime;
    return true;
}

// The drive to the working spot; true once the crane stands there.
bool CranePilot::drive() {
    if (job_.approach.empty() || parked_) return true;
    GameObject* crane = PilotVehicle();
    if (!crane) return false;
    if (!driver_) {
        Route route{GroundUnder(crane, job_.rearAxle)};
        for (glm::vec2 p : job_.approach) AppendLine(route, route.back(), p);
        driver_ = std::make_unique<RouteDriver>(PilotHud(), crane, std::move(route), job_.hands);
        driver_->rearAxle = job_.rearAxle;
        driver_->wheelbase = job_.wheelbase;
        driver_->maxSteer = job_.maxSteer;
        driver_->cruise = 4.0f;
    }
    driver_->Drive();
    if (!driver_->finished()) return false;
    auto* body = crane->GetComponent<Rigidbody>();
    // Counts calls in a row below 0.2 m/s. One faster call, or a missing body, starts again from
    // 0, so a brief stop while still rocking does not pass for parked.
    settle_ = body && glm::length(body->velocity()) < 0.2f ? settle_ + 1 : 0;
    if (settle_ < 30) return false;
    parked_ = true;
    return true;
}

// While once is set, count is the load's number from 1, so count 2 gives drops[1]. A count outside
// the list falls back to the pick-up rather than index past the end.
CraneTarget CranePilot::target() const {
    if (!hookAttach::once) return job_.pick;
    const int n = hookAttach::count;
    if (n < 1 || n > static_cast<int>(job_.drops.size())) return job_.pick;
    return job_.drops[static_cast<size_t>(n - 1)];
}

void CranePilot::work() {
    Longcraneworking* crane = craneDriver();
    GameObject* tip = tipOf(crane);
    if (!crane || !tip || !crane->CraneUperPart || !crane->CraneUperBar || !crane->craneextendedbaar) return;
    // With two drops, count 3 means no load is left, and the levers are let go.
    if (hookAttach::once && hookAttach::count >= static_cast<int>(job_.drops.size()) + 1) return levers_.Hold(Lever::None, 0.5f);
    const CraneTarget t = target();
    const Tolerances& tol = job_.hands == RouteDriver::Hands::Keys ? kKeys : kStick;
    const glm::vec3 axis = crane->CraneUperPart->transform()->position();
    const glm::vec3 tipAt = tip->transform()->position();
    // Checked on each call, so a boom that drifts off the bearing is swung back before it is
    // lowered further.
    if (t.swingFirst && swing(t, axis, tipAt, tol.swing)) return;
    // Boom first: to the wanted tip height, or all the way down.
    const double x = static_cast<double>(crane->CraneUperBar->transform()->localRotation().x);
    // x falls as the boom rises, so raising needs x at or above kBoomHighest. At a limit the code
    // goes on to the radius instead of waiting for a height the boom cannot reach.
    if (t.tipHeight) {
        const float dh = *t.tipHeight - tipAt.y;
        const bool canRaise = x >= Longcraneworking::kBoomHighest, canLower = x <= Longcraneworking::kBoomLowest;
        if (dh > tol.height && canRaise) return levers_.Hold(Lever::Boom, 1.0f);
        if (dh < -tol.height && canLower) return levers_.Hold(Lever::Boom, 0.0f);
    } else if (x <= Longcraneworking::kBoomLowest) {
        return levers_.Hold(Lever::Boom, 0.0f);
    }
    // Then the radius.
    const float want = glm::distance(t.at, Flat(axis));
    // Horizontal distances only. The boom is settled first because tilting it can move the tip in
    // or out as well.
    const float have = glm::distance(Flat(tipAt), Flat(axis));
    const float z = crane->craneextendedbaar->transform()->localPosition().z;
    if (have < want - tol.radius && z <= Longcraneworking::kTelescopeLongest) return levers_.Hold(Lever::Telescope, 1.0f);
    if (have > want + tol.radius && z >= Longcraneworking::kTelescopeShortest) return levers_.Hold(Lever::Telescope, 0.0f);
    // Levers are let go only when height, radius and bearing have all passed, or a joint is at its
    // limit.
    if (!swing(t, axis, tipAt, tol.swing)) levers_.Hold(Lever::None, 0.5f);
}

// Swings toward the target's bearing; false once the boom points there.
bool CranePilot::swing(const CraneTarget& t, glm::vec3 axis, glm::vec3 tipAt, float tolerance) {
    const float error = CraneLevers::SwingTo(t.at, axis, tipAt);
    if (std::abs(error) <= tolerance) return false;
    // The job's direction holds only beyond 20 degrees. With t.swing 1 and an error of -90 the
    // boom goes the long way, clockwise through 270 degrees; if it then overshoots to -3, it
    // swings back 3 degrees instead of making another full turn.
    const int direction = t.swing != 0 && std::abs(error) > 20.0f ? t.swing : (error > 0.0f ? 1 : -1);
    levers_.Hold(Lever::Swing, direction > 0 ? 1.0f : 0.0f);
    return true;
}

} // namespace gb
