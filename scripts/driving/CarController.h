#pragma once
// CarController: turns the driver's throttle, brake and steering into the torques and steer
// angles of the vehicle's physics wheels, and animates tyres, lights and tyre particles.
// The HUD writes the three flags; only the vehicle tagged "Maincar" is driven, any other
// is held on its brakes.
//
// Handling: with neither throttle nor brake, once it has been given gas (until the brake is
// next held), the wheels brake as an engine does, slowing the machine at `engineBraking` so it
// stops a short, predictable way after the gas is let go; a machine never driven (a truck
// waiting to be loaded) still rolls freely when pushed. The
// keys turn the steered wheels toward full lock over `timeToFullLock` and back to straight
// over `timeToCentre`, never in one jump; a gamepad stick steers as far as it is pushed.
//
// Child layout: `wheels` children each carry a WheelCollider, 0 and 1 steered; `tyre`
// children are the visible tyres in the same order, 0 and 1 steering pivots whose first
// child is the tyre.
#include "platform/reflect/TypeRegistry.h"
#include "scripts/GameKeys.h"

#include <glm/glm.hpp>
#include <vector>

namespace gb {

class Rigidbody;
class SteeringWheel;
class WheelCollider;

class CarController : public Component {
    GB_COMPONENT(CarController, Component)
public:
    static constexpr float kThrottle = 0.6f;       // motor torque per unit of enginePower
    static constexpr float kBrakeMass = 1.5f;      // brake torque per kg of body mass
    static constexpr float kPauseBrakeMass = 0.9f; // brake torque per kg while paused
    static constexpr float kAxisSteer = 30.0f;     // degrees per unit of the "Horizontal" axis
    static constexpr float kSpinPerRpm = 6.0f;     // tyre spin, degrees per second per rpm
    static constexpr float kParticleRpm = 0.2f;    // first wheel rpm above which dust shows

    Ref<SteeringWheel> steerwheel;        // on-screen wheel, read in the "Steering" mode
    Ref<GameObject> wheels;               // children carry the physics wheels
    Ref<GameObject> tyre;                 // optional: visible tyres, same order
    glm::vec3 Center_of_Mass{0.0f};       // body space, while not braking
    glm::vec3 Center_of_Mass_Break{0.0f}; // body space, while braking without throttle
    float enginePower = 0.0f;             // motor torque is ±0.6 × enginePower, N·m
    float power = 0.0f;                   // motor torque this frame
    float brake = 0.0f;                   // brake torque this frame
    float maxSteer = 40.0f;               // degrees at a button value of 1
    float keyLock = kAxisSteer;           // degrees at full keys or stick on the desktop
    float engineBraking = 3.0f;           // m/s² of slowing while coasting; 0 rolls freely
    float timeToFullLock = 0.6f;          // seconds from straight to full lock from the keys
    float timeToCentre = 0.3f;            // seconds from full lock back to straight
    bool isForwardGear = true;
    float buttons = 0.0f;                 // left/right button value, -1..1
    bool apply_gas = false;
    bool apply_brakes = true;
    bool isPaused = false;
    Ref<GameObject> BackLights;           // optional brake lights
    Ref<GameObject> ReverseLights;        // optional reversing lights
    Ref<GameObject> tyreParticles;        // optional, shown while the first wheel turns

    void Start() override;
    void Update() override;

    void carbutton(float val) { buttons = val; }
    // The HUD's left and right buttons bind this one, with a fixed -1, 0 or 1.
    void carbutton(int val) { carbutton(static_cast<float>(val)); }
    void Pause(bool val);
    Routine Break();   // after 1 s freezes the active vehicle until the brake flag clears
    void EnableBackLights();
    void DisableBackLights();
    void EnableReverseLights();
    void DisableReverseLights();
    void EnableTyrePaticles();
    void DisableTyreParticles();
    void MoveTheTyres();

    // Physics wheel of `wheels` child i; null when there is none.
    WheelCollider* wheel(int i);

private:
    const std::vector<Ref<WheelCollider>>& wheelList();
    bool isActiveCar() const { return CompareTag(keys::tag::ActiveVehicle); }
    float bodyMass() const;
    void setCenterOfMass(const glm::vec3& c);
    void steer();
    float desktopSteer();
    float engineBrakeTorque();
    void applyTorques();
    void spinTyre(Transform* t, int i);

    Ref<Rigidbody> body_;
    float steerInput_ = 0.0f;             // ramped desktop steering, -1..1
    bool driven_ = false;                 // gas given since the last brake: coasting engine-brakes
    Ref<GameObject> cachedWheels_;
    std::vector<Ref<WheelCollider>> wheelList_;
};

} // namespace gb
