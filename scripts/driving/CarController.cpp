/*
 * Turns the pedal flags, gear and steering input of one vehicle into wheel torques and steer
 * angles. Each Update settles the flags and lights first, then works out power and brake, which
 * applyTorques writes to the wheels; the visible tyres are turned last, from the angles and speeds
 * of the wheel colliders. Wheel order is shared by all of it: entries 0 and 1 steer, and tyres are
 * matched to wheels by index. Other code drives the vehicle by setting the flags, so their values
 * between frames are its controls.
 */
#include "scripts/driving/CarController.h"

#include "platform/app/Platform.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/WheelCollider.h"
#include "scripts/Show.h"
#include "scripts/driving/SteeringWheel.h"
#include "scripts/state/Gameconstant.h"

#include <cmath>

namespace gb {

GB_DEFINE_COMPONENT(CarController)

void CarController::describe(TypeInfo<CarController>& t) {
    t.field("steerwheel", &CarController::steerwheel);
    t.field("wheels", &CarController::wheels, "children carry WheelColliders; 0 and 1 steer");
    t.field("tyre", &CarController::tyre, "visible tyres in wheel order; 0 and 1 are pivots");
    t.field("Center_of_Mass", &CarController::Center_of_Mass, "body space, m").range(-100, 100).unit("m");
    t.field("Center_of_Mass_Break", &CarController::Center_of_Mass_Break, "body space, m").range(-100, 100).unit("m");
    t.field("enginePower", &CarController::enginePower, "N·m per 0.6 of throttle").range(0, 1000000).unit("N·m");
    t.field("maxSteer", &CarController::maxSteer, "degrees, default 40").range(0, 90).unit("deg");
    t.field("keyLock", &CarController::keyLock, "desktop full lock, default 30").range(0, 60).unit("deg");
    t.field("engineBraking", &CarController::engineBraking, "slowing while coasting").range(0, 20).unit("m/s²");
    t.field("timeToFullLock", &CarController::timeToFullLock, "straight to full lock").range(0, 5).unit("s");
    t.field("timeToCentre", &CarController::timeToCentre, "full lock back to straight").range(0, 5).unit("s");
    t.field("isForwardGear", &CarController::isForwardGear);
    t.field("buttons", &CarController::buttons, "-1..1").range(-1, 1);
    t.field("apply_gas", &CarController::apply_gas);
    t.field("apply_brakes", &CarController::apply_brakes);
    t.field("BackLights", &CarController::BackLights);
    t.field("ReverseLights", &CarController::ReverseLights);
    t.field("tyreParticles", &CarController::tyreParticles);
    t.method("carbutton", static_cast<void (CarController::*)(int)>(&CarController::carbutton));
    t.method("EnableBackLights", &CarController::EnableBackLights);
    t.method("DisableBackLights", &CarController::DisableBackLights);
    t.method("EnableReverseLights", &CarController::EnableReverseLights);
    t.method("DisableReverseLights", &CarController::DisableReverseLights);
    t.method("EnableTyrePaticles", &CarController::EnableTyrePaticles);
    t.method("DisableTyreParticles", &CarController::DisableTyreParticles);
    t.method("MoveTheTyres", &CarController::MoveTheTyres);
}

void CarController::Start() {
    body_ = gameObject()->GetComponent<Rigidbody>();
    setCenterOfMass(Center_of_Mass);
    isForwardGear = true;
    apply_gas = false;
    // The vehicle starts held on its brake, and stays so until the flag is cleared.
    apply_brakes = true;
}

const std::vector<Ref<WheelCollider>>& CarController::wheelList() {
    // The list is kept while `wheels` names the same object. An empty list is built again on the
    // next call, so wheels that arrive late are still picked up.
    if (cachedWheels_ == wheels.get() && !wheelList_.empty()) return wheelList_;
    cachedWheels_ = wheels;
    wheelList_.clear();
    if (!wheels) return wheelList_;
    // A child without a WheelCollider still takes a place as a null entry, which keeps list
    // indices equal to child indices.
    for (Transform* child : wheels->transform()->children())
        wheelList_.emplace_back(child->gameObject()->GetComponent<WheelCollider>());
    return wheelList_;
}

WheelCollider* CarController::wheel(int i) {
    const auto& list = wheelList();
    if (i < 0 || i >= static_cast<int>(list.size())) return nullptr;
    return list[static_cast<size_t>(i)].get();
}

// Without a body the mass is 0, so the brake torques worked out from it are 0 too.
float CarController::bodyMass() const { return body_ ? body_->mass : 0.0f; }

void CarController::setCenterOfMass(const glm::vec3& c) {
    if (body_) body_->setCenterOfMass(c);
}

void CarController::Update() {
    // Releasing the brake on the active vehicle gives its body back to physics, which undoes the
    // freeze set by Break().
    if (!apply_brakes && isActiveCar() && body_) body_->isKinematic = false;
    if (!isActiveCar()) apply_brakes = true;
    if (apply_brakes && !apply_gas) EnableBackLights();
    else DisableBackLights();
    if (apply_gas && !isForwardGear) EnableReverseLights();
    else DisableReverseLights();
    // The normal centre of mass is put back each frame; the braking branch below replaces it while
    // the brake alone is held.
    setCenterOfMass(Center_of_Mass);

    power = 0.0f;
    brake = 0.0f;
    if (apply_gas) driven_ = true;
    // Engine braking needs gas first: after the brake is released the vehicle rolls freely until
    // gas is given, and only then does letting go of the gas slow it.
    if ((apply_brakes && !apply_gas) || !isActiveCar()) driven_ = false;
    // Gas wins when both pedals are held, so the brake acts only with the gas up.
    if (apply_gas) {
        power = isForwardGear ? kThrottle : -kThrottle;
    } else if (apply_brakes) {
        setCenterOfMass(Center_of_Mass_Break);
        brake = bodyMass() * kBrakeMass;
    } else if (driven_) {
        brake = engineBrakeTorque();
    }
    power *= enginePower;

    // Steering comes before MoveTheTyres, which copies the new steer angle to the visible front
    // tyres.
    steer();
    applyTorques();
    if (isActiveCar()) MoveTheTyres();

    const WheelCollider* first = wheel(0);
    if (first && std::abs(first->rpm()) > kParticleRpm) EnableTyrePaticles();
    else DisableTyreParticles();
}

// Per wheel, the brake torque that slows the body at `engineBraking` when every wheel brakes.
float CarController::engineBrakeTorque() {
    const auto& list = wheelList();
    if (list.empty() || engineBraking <= 0.0f) return 0.0f;
    float radii = 0.0f;
    for (const Ref<WheelCollider>& w : list)
        if (w) radii += w->radius;
    // One division by the wheel count gives the mean radius, the other shares the torque out. For
    // 1000 kg, 2 m/s² and four wheels of 0.4 m: 1000 * 2 * 1.6 / 16 = 200 N·m each, or 500 N at
    // each tyre and 2000 N in all.
    return bodyMass() * engineBraking * radii / static_cast<float>(list.size() * list.size());
}

// Keys give -1, 0 or 1; the wheels follow at a rate a player can aim with, turning in over
// timeToFullLock and straightening over timeToCentre. A stick pushed further than the keys
// already says how far: it steers at once.
float CarController::desktopSteer() {
    const auto key = [](Key a, Key b) { return Input::GetKey(a) || Input::GetKey(b) ? 1.0f : 0.0f; };
    const float wanted = key(Key::RightArrow, Key::D) - key(Key::LeftArrow, Key::A);
    const float axis = Input::GetAxisRaw("Horizontal");
    if (axis != wanted) {
        // The stick's value is stored too, so when it is let go the wheels straighten from there
        // over time.
        steerInput_ = axis;
        return axis;
    }
    // A swing to the other side counts as turning in even while the angle still falls: from 0.5
    // with -1 wanted, the product is negative. Full lock to full lock thus takes twice
    // timeToFullLock.
    const bool turningIn = std::abs(wanted) > std::abs(steerInput_) || wanted * steerInput_ < 0.0f;
    const float seconds = turningIn ? timeToFullLock : timeToCentre;
    // At 0.5 s to full lock, a 0.02 s frame moves 0.04, so 25 frames reach it. A time of zero
    // gives a step of 2, the whole span from -1 to 1, and so turns at once.
    const float step = seconds > 0.0f ? Time::deltaTime / seconds : 2.0f;
    // Landing exactly on the target within one step keeps the value from swinging around it.
    if (std::abs(wanted - steerInput_) <= step) steerInput_ = wanted;
    else steerInput_ += wanted > steerInput_ ? step : -step;
    return steerInput_;
}

void CarController::steer() {
    float angle = 0.0f;
    if (!Platform::IsMobile()) {
        angle = desktopSteer() * keyLock;
    } else if (Gameconstant::controls == ControlMode::Steering) {
        // With no on-screen wheel bound, the wheels keep their last steer angle.
        if (!steerwheel) return;
        angle = steerwheel->GetAngle();
    } else {
        angle = maxSteer * buttons;
    }
    for (int i = 0; i < 2; ++i)
        if (WheelCollider* w = wheel(i)) w->steerAngle = angle;
}

void CarController::applyTorques() {
    const auto& list = wheelList();
    for (size_t i = 0; i < list.size(); ++i) {
        WheelCollider* w = list[i].get();
        if (!w) continue;
        if (brake > 0.0f) {
            w->brakeTorque = brake;
            // The held brake keeps the steered wheels' last drive; coasting drives none.
            if (i >= 2 || !apply_brakes) w->motorTorque = 0.0f;
        } else {
            // A wheel keeps the torque last written to it, so the brake has to be cleared before
            // the drive can move it.
            w->brakeTorque = 0.0f;
            w->motorTorque = power;
        }
    }
}

void CarController::Pause(bool val) {
    isPaused = val;
    power = 0.0f;
    brake = 0.0f;
    apply_gas = false;
    apply_brakes = false;
    const auto& list = wheelList();
    for (size_t i = 0; i < list.size(); ++i) {
        WheelCollider* w = list[i].get();
        if (!w) continue;
        // The brake goes straight to the wheels, since both pedal flags were just cleared. This is
        // done for either value of `val`, which is only stored.
        w->brakeTorque = bodyMass() * kPauseBrakeMass;
        if (i >= 2) w->motorTorque = 0.0f;
    }
}

Routine CarController::Break() {
    co_await WaitSeconds(1.0f);
    // The active vehicle may have changed during the wait, so it is tested again before the body
    // is frozen.
    if (isActiveCar() && body_) body_->isKinematic = true;
}

void CarController::spinTyre(Transform* t, int i) {
    const WheelCollider* w = wheel(i);
    if (!t || !w) return;
    t->Rotate(glm::vec3(1, 0, 0), w->rpm() * kSpinPerRpm * Time::deltaTime);
}

void CarController::MoveTheTyres() {
    if (!tyre) return;
    Transform* parent = tyre->transform();
    // Every tyre is rolled here, but for the first two the loop below overwrites that rotation.
    for (int i = 0; i < parent->childCount(); ++i) spinTyre(parent->GetChild(i), i);
    for (int i = 0; i < 2 && i < parent->childCount(); ++i) {
        const WheelCollider* w = wheel(i);
        if (!w) continue;
        Transform* pivot = parent->GetChild(i);
        // The pivot takes only the steer angle, replacing its whole local rotation; the roll goes
        // to its first child, so steering and rolling do not disturb each other.
        pivot->setLocalEulerAngles(glm::vec3(0, w->steerAngle, 0));
        if (pivot->childCount() > 0) spinTyre(pivot->GetChild(0), i);
    }
}

void CarController::EnableBackLights() { show(BackLights, true); }
void CarController::DisableBackLights() { show(BackLights, false); }
void CarController::EnableReverseLights() { show(ReverseLights, true); }
void CarController::DisableReverseLights() { show(ReverseLights, false); }
void CarController::EnableTyrePaticles() { show(tyreParticles, true); }
void CarController::DisableTyreParticles() { show(tyreParticles, false); }

} // namespace gb
