#include "scripts/autopilot/CranePilot.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Slider.h"
#include "scripts/GameKeys.h"
#include "scripts/machines/lifting/CraneWrokingToolInput.h"
#include "scripts/machines/lifting/Longcraneworking.h"
#include "scripts/machines/lifting/hookAttach.h"

#include <cmath>

namespace gb {
namespace {

constexpr float kHeightTolerance = 0.15f;   // m
constexpr float kRadiusTolerance = 0.15f;   // m
constexpr float kSwingTolerance = 0.8f;     // degrees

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

float azimuth(glm::vec2 d) { return glm::degrees(std::atan2(d.x, d.y)); }

float wrap(float degrees) {
    while (degrees > 180.0f) degrees -= 360.0f;
    while (degrees < -180.0f) degrees += 360.0f;
    return degrees;
}


} // namespace

void CranePilot::Drive() {
    if (!drive()) return;
    work();
}

// The drive to the working spot; true once the crane stands there.
bool CranePilot::drive() {
    if (job_.approach.empty() || parked_) return true;
    GameObject* crane = PilotVehicle();
    if (!crane) return false;
    if (!driver_) {
        const glm::vec3 rear = crane->transform()->TransformPoint({0.0f, 0.0f, job_.rearAxle});
        Route route{Flat(rear)};
        for (glm::vec2 p : job_.approach) AppendLine(route, route.back(), p);
        driver_ = std::make_unique<RouteDriver>(PilotHud(), crane, std::move(route));
        driver_->rearAxle = job_.rearAxle;
        driver_->wheelbase = job_.wheelbase;
        driver_->maxSteer = job_.maxSteer;
        driver_->cruise = 4.0f;
    }
    driver_->Drive();
    if (!driver_->finished()) return false;
    auto* body = crane->GetComponent<Rigidbody>();
    settle_ = body && glm::length(body->velocity()) < 0.2f ? settle_ + 1 : 0;
    if (settle_ < 30) return false;
    parked_ = true;
    return true;
}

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
    if (hookAttach::once && hookAttach::count >= static_cast<int>(job_.drops.size()) + 1) return hold(Lever::None, 0.5f);
    const CraneTarget t = target();
    const glm::vec3 axis = crane->CraneUperPart->transform()->position();
    const glm::vec3 tipAt = tip->transform()->position();
    if (t.swingFirst && swing(t, axis, tipAt)) return;
    // Boom first: to the wanted tip height, or all the way down.
    const double x = static_cast<double>(crane->CraneUperBar->transform()->localRotation().x);
    if (t.tipHeight) {
        const float dh = *t.tipHeight - tipAt.y;
        const bool canRaise = x >= Longcraneworking::kBoomHighest, canLower = x <= Longcraneworking::kBoomLowest;
        if (dh > kHeightTolerance && canRaise) return hold(Lever::Boom, 1.0f);
        if (dh < -kHeightTolerance && canLower) return hold(Lever::Boom, 0.0f);
    } else if (x <= Longcraneworking::kBoomLowest) {
        return hold(Lever::Boom, 0.0f);
    }
    // Then the radius.
    const float want = glm::distance(t.at, Flat(axis));
    const float have = glm::distance(Flat(tipAt), Flat(axis));
    const float z = crane->craneextendedbaar->transform()->localPosition().z;
    if (have < want - kRadiusTolerance && z <= Longcraneworking::kTelescopeLongest) return hold(Lever::Telescope, 1.0f);
    if (have > want + kRadiusTolerance && z >= Longcraneworking::kTelescopeShortest) return hold(Lever::Telescope, 0.0f);
    if (!swing(t, axis, tipAt)) hold(Lever::None, 0.5f);
}

// Swings toward the target's bearing; false once the boom points there.
bool CranePilot::swing(const CraneTarget& t, glm::vec3 axis, glm::vec3 tipAt) {
    const float error = wrap(azimuth(t.at - Flat(axis)) - azimuth(Flat(tipAt) - Flat(axis)));
    if (std::abs(error) <= kSwingTolerance) return false;
    const int direction = t.swing != 0 && std::abs(error) > 20.0f ? t.swing : (error > 0.0f ? 1 : -1);
    hold(Lever::Swing, direction > 0 ? 1.0f : 0.0f);
    return true;
}

// One lever at a time: let go of the last, then set the new one and call its handler, as a
// finger pressing and pushing it would.
void CranePilot::hold(Lever lever, float value) {
    const bool pressed = lever == Lever::None || (lever == Lever::Swing && CraneWrokingToolInput::rotatecraneflag) ||
                         (lever == Lever::Boom && CraneWrokingToolInput::rotateupflag) ||
                         (lever == Lever::Telescope && CraneWrokingToolInput::craneextendflag);
    if (lever == held_ && value == heldValue_ && pressed) return;   // pressed again if something let go
    GameObject* panel = GameObject::Find(job_.panel);
    auto* input = panel ? panel->GetComponent<CraneWrokingToolInput>() : nullptr;
    if (!input) return;
    if (held_ != Lever::None) input->ReleaseRotateButton();
    held_ = lever;
    heldValue_ = value;
    const char* name = lever == Lever::Swing ? keys::lever::CraneSwing
                       : lever == Lever::Boom ? keys::lever::CraneBoom
                                              : keys::lever::CraneTelescope;
    if (lever == Lever::None) return;
    Transform* t = panel->transform()->Find(name);
    if (auto* slider = t ? t->gameObject()->GetComponent<Slider>() : nullptr) slider->setValue(value);
    if (lever == Lever::Swing) input->RoateCrane();
    if (lever == Lever::Boom) input->RotateUp();
    if (lever == Lever::Telescope) input->CraneExtend();
}

} // namespace gb
