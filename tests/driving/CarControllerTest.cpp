/*
 * Drives a test car through its public flags, keys, touch buttons and on-screen wheel, then reads
 * the torques, steer angles, lights and body state that result. Most tests take one Step first,
 * because a car's first frame parks it and overwrites the gas, brake and gear flags; what is set
 * afterwards takes effect in the next Step. In the wheel list, indices 0 and 1 are the steered
 * pair, and several checks depend on that order.
 */
#include "DrivingFixture.h"

#include "platform/reflect/Binding.h"
#include "platform/ui/PointerEvents.h"
#include "scripts/driving/SteeringWheel.h"
#include "scripts/state/Gameconstant.h"

namespace gb::test {
namespace {

class CarControl : public DrivingTest {};

struct FlagCase {
    const char* name;
    bool gas, brakes, forward;
    float steeredMotor, otherMotor, brakeTorque;
    bool backLights, reverseLights, brakingCentre;
};

// A marker and not a torque: the real value depends on the car's mass and wheels, so the table
// can't hold it. The check replaces it with EngineBrake's result.
constexpr float kEngine = -1.0f;   // the engine-braking torque

// Per wheel, what slows the body at its engine braking when every wheel brakes.
float EngineBrake(const TestCar& t) {
    // The force mass × engineBraking, times the mean radius (radii / n), is shared among n wheels,
    // hence n squared. With four wheels of radius 0.5, mass 1000 and engineBraking 1 it is 1000 ×
    // 2 / 16 = 125 a wheel.
    float radii = 0.0f;
    for (const WheelCollider* w : t.wheels) radii += w->radius;
    const float n = static_cast<float>(t.wheels.size());
    return t.body->mass * t.car->engineBraking * radii / (n * n);
}

// Each case follows a frame of forward driving, so braking shows which wheels keep their
// last motor torque.
TEST_F(CarControl, FlagTableSetsTorquesLightsAndCentreOfMass) {
    const FlagCase cases[] = {
        {"throttle wins over brake", true, true, true, 300, 300, 0, false, false, false},
        {"reverse throttle", true, false, false, -300, -300, 0, false, true, false},
        {"brake keeps steered motor", false, true, true, 300, 0, 1500, true, false, true},
        {"coasting brakes as an engine", false, false, true, 0, 0, kEngine, false, false, false},
        {"reverse released", false, false, false, 0, 0, kEngine, false, false, false},
    };
    TestCar t = MakeCar();
    const float engine = EngineBrake(t);
    t.car->Center_of_Mass = {0, -0.5f, 0};
    t.car->Center_of_Mass_Break = {0, -0.5f, 1};
    // The first frame parks the car, so it has to pass before the table sets any flags.
    Step();
    for (const FlagCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case starts from 300 on all the wheels. In the brake row the steered pair then
        // still holds that 300, while the other two have been set to 0.
        t.car->apply_gas = true;
        t.car->apply_brakes = false;
        t.car->isForwardGear = true;
        Step();
        t.car->apply_gas = c.gas;
        t.car->apply_brakes = c.brakes;
        t.car->isForwardGear = c.forward;
        Step();
        for (size_t i = 0; i < t.wheels.size(); ++i) {
            EXPECT_FLOAT_EQ(t.wheels[i]->motorTorque, i < 2 ? c.steeredMotor : c.otherMotor) << "wheel " << i;
            EXPECT_FLOAT_EQ(t.wheels[i]->brakeTorque, c.brakeTorque == kEngine ? engine : c.brakeTorque) << "wheel " << i;
        }
        EXPECT_EQ(t.car->BackLights->activeSelf(), c.backLights);
        EXPECT_EQ(t.car->ReverseLights->activeSelf(), c.reverseLights);
        const glm::vec3 centre = c.brakingCentre ? t.car->Center_of_Mass_Break : t.car->Center_of_Mass;
        EXPECT_NEAR(glm::distance(t.body->centerOfMass(), centre), 0.0f, 1e-5f);
    }
}

TEST_F(CarControl, StartsParkedOnItsBrakes) {
    TestCar t = MakeCar();
    // Both flags are set against the parked state, so the checks show that the first frame itself
    // writes them.
    t.car->apply_brakes = false;
    t.car->isForwardGear = false;
    Step();
    EXPECT_TRUE(t.car->apply_brakes);
    EXPECT_TRUE(t.car->isForwardGear);
    EXPECT_FLOAT_EQ(t.wheels[3]->brakeTorque, 1500.0f);
}

struct SteerCase {
    const char* name;
    Platform::Kind platform;
    ControlMode controls;
    float buttons;
    float wheelAngle;   // the on-screen wheel's angle
    float expected;     // NaN: the axis × 30
};

TEST_F(CarControl, SteerAngleFollowsPlatformAndControlMode) {
    // NaN can't be mistaken for a real angle, so it marks the rows in which the keyboard axis
    // steers.
    const float axis = std::numeric_limits<float>::quiet_NaN();
    const SteerCase cases[] = {
        {"desktop ignores the mode", Platform::Kind::Desktop, ControlMode::Button, 1, 0, axis},
        {"desktop ignores the wheel", Platform::Kind::Desktop, ControlMode::Steering, 0, 90, axis},
        {"wheel angle unscaled", Platform::Kind::Android, ControlMode::Steering, 1, 150, 150},
        {"button right", Platform::Kind::Android, ControlMode::Button, 1, 90, 40},
        {"button left", Platform::Kind::Android, ControlMode::Button, -1, 90, -40},
    };
    TestCar t = MakeCar();
    t.car->timeToFullLock = 0.0f;   // the keys' ramp has a test of its own
    Input::PushKey(Key::RightArrow, true);
    Step(10);
    for (const SteerCase& c : cases) {
        SCOPED_TRACE(c.name);
        Platform::SetCurrent(c.platform);
        Gameconstant::controls = c.controls;
        t.car->carbutton(c.buttons);
        // Each case gets a wheel of its own, so no turn is left over from the case before.
        SteeringWheel* wheel = Create(std::string("wheel ui ") + c.name)->AddComponent<SteeringWheel>();
        t.car->steerwheel = wheel;
        // Put the wheel at its angle: press at the top, drag round the right side.
        PointerEventData pointer;
        pointer.position = wheel->center() + glm::vec2(0, 100);
        wheel->PressEvent(pointer);
        const float rad = glm::radians(c.wheelAngle);
        // The angle runs clockwise from the top: 90 is straight to the right, and 150 is 50 right
        // of and about 87 below the centre.
        pointer.position = wheel->center() + 100.0f * glm::vec2(std::sin(rad), std::cos(rad));
        wheel->DragEvent(pointer);
        // No case expects 7, so a frame that failed to write the angle couldn't pass on the value
        // left by the previous case.
        t.wheels[0]->steerAngle = t.wheels[1]->steerAngle = 7.0f;
        Step();
        // The right arrow has been held for ten frames with no ramp, so the axis rows stand at the
        // full 30 degrees.
        const float expected = std::isnan(c.expected) ? 30.0f : c.expected;
        EXPECT_NEAR(t.wheels[0]->steerAngle, expected, 1e-3f);
        EXPECT_NEAR(t.wheels[1]->steerAngle, expected, 1e-3f);
        EXPECT_FLOAT_EQ(t.wheels[2]->steerAngle, 0.0f);
    }
    Platform::SetCurrent(Platform::Kind::Desktop);
    EXPECT_GT(Input::GetAxis("Horizontal"), 0.4f);
}

// A key turns the wheels in over timeToFullLock and lets them straighten over timeToCentre;
// the other way round passes through straight, never jumping.
TEST_F(CarControl, KeyboardSteeringRampsToFullLockAndBack) {
    TestCar t = MakeCar();
    // Different times for turning in and for straightening show which one is in use: half of each,
    // 0.3 s and 0.15 s, has to give about 15 degrees.
    t.car->timeToFullLock = 0.6f;
    t.car->timeToCentre = 0.3f;
    auto angle = [&] { return t.wheels[0]->steerAngle; };
    Input::PushKey(Key::RightArrow, true);
    StepSeconds(0.3);
    EXPECT_NEAR(angle(), 15.0f, 1.0f) << "half way after half the time";
    StepSeconds(0.35);
    EXPECT_FLOAT_EQ(angle(), 30.0f);
    Input::PushKey(Key::RightArrow, false);
    StepSeconds(0.15);
    EXPECT_NEAR(angle(), 15.0f, 1.0f);
    StepSeconds(0.2);
    EXPECT_FLOAT_EQ(angle(), 0.0f);
    Input::PushKey(Key::A, true);
    float last = angle();
    for (int i = 0; i < 40; ++i) {
        Step();
        // Full lock in 0.6 s is 50 degrees a second, so no frame may move the wheels by more than
        // that rate allows, plus a small rounding margin.
        EXPECT_LE(std::abs(angle() - last), 30.0f * Time::deltaTime / 0.6f + 1e-3f);
        last = angle();
    }
    EXPECT_FLOAT_EQ(angle(), -30.0f);
    Input::PushKey(Key::A, false);
}

// The HUD's steering buttons reach carbutton through bindings with a fixed value.
TEST_F(CarControl, SteeringButtonsBindCarbuttonWithAFixedValue) {
    TestCar t = MakeCar();
    Binding b;
    b.target = t.root;
    b.component = "CarController";
    b.method = "carbutton";
    b.hasArgument = true;
    // The values 1 and -1 steer, and 0 comes last, as it has to clear the value before it.
    for (int value : {-1, 1, 0}) {
        b.argument.number = value;
        b.Invoke();
        EXPECT_FLOAT_EQ(t.car->buttons, static_cast<float>(value));
    }
}

// Only the active vehicle is driven and animated; another is held on its brakes.
TEST_F(CarControl, VehicleWithoutMaincarIsHeldOnItsBrakesAndNotAnimated) {
    Platform::SetCurrent(Platform::Kind::Android);
    Gameconstant::controls = ControlMode::Button;
    TestCar active = MakeCar("active", "Maincar");
    TestCar other = MakeCar("other", "Untagged");
    // Both cars are parked by this frame. The brakes are then released on both, so the one found
    // braking afterwards was put back on them by its missing tag.
    Step();
    for (TestCar* t : {&active, &other}) {
        t->car->apply_brakes = false;
        t->car->carbutton(1.0f);
    }
    Step();
    EXPECT_TRUE(other.car->apply_brakes);
    EXPECT_FLOAT_EQ(other.wheels[0]->brakeTorque, 1500.0f);
    EXPECT_TRUE(other.car->BackLights->activeSelf());
    EXPECT_FALSE(active.car->apply_brakes);
    EXPECT_FALSE(active.car->BackLights->activeSelf());

    // Steering pivots take the steer angle as pure yaw on the active vehicle only.
    const glm::quat yaw40 = Transform::EulerToQuat({0, 40, 0});
    // A quaternion and its negative are the same rotation, so the absolute dot product is compared
    // with 1.
    EXPECT_NEAR(std::abs(glm::dot(active.tyres[0]->parent()->localRotation(), yaw40)), 1.0f, 1e-5f);
    EXPECT_NEAR(std::abs(glm::dot(other.tyres[0]->parent()->localRotation(), glm::quat(1, 0, 0, 0))), 1.0f, 1e-5f);
    // The inactive car's wheel colliders still take the steer angle; only its visible pivots stay
    // straight.
    EXPECT_FLOAT_EQ(other.wheels[0]->steerAngle, 40.0f);

    // A held throttle keeps winning after the tag is taken away.
    active.car->apply_gas = true;
    active.root->tag = "Untagged";
    Step();
    // The flag says brake, yet the torques are those of the throttle, just as in the flag table's
    // first row.
    EXPECT_TRUE(active.car->apply_brakes);
    EXPECT_FLOAT_EQ(active.wheels[2]->motorTorque, 300.0f);
    EXPECT_FLOAT_EQ(active.wheels[2]->brakeTorque, 0.0f);
}

TEST_F(CarControl, PauseHoldsForOneFrameThenCoasts) {
    TestCar t = MakeCar();
    Step();
    t.car->apply_gas = true;
    Step();
    t.car->Pause(true);
    EXPECT_TRUE(t.car->isPaused);
    EXPECT_FALSE(t.car->apply_gas);
    EXPECT_FALSE(t.car->apply_brakes);
    for (size_t i = 0; i < t.wheels.size(); ++i) {
        // Pause writes the torques itself, so they are read before any Step. The steered pair
        // keeps its 300 from the frame before, and the others drop to 0.
        EXPECT_FLOAT_EQ(t.wheels[i]->brakeTorque, 900.0f);
        EXPECT_FLOAT_EQ(t.wheels[i]->motorTorque, i < 2 ? 300.0f : 0.0f);
    }
    Step();
    // Pause cleared both flags, so the next frame sees a coasting car and replaces the 900 with
    // engine braking.
    EXPECT_FLOAT_EQ(t.wheels[0]->brakeTorque, EngineBrake(t));
    EXPECT_FLOAT_EQ(t.wheels[0]->motorTorque, 0.0f);
}

TEST_F(CarControl, BreakFreezesAfterASecondUntilTheBrakeIsReleased) {
    TestCar t = MakeCar();
    Step();
    t.car->StartCoroutine(t.car->Break());
    // The body has to freeze between 0.9 and 1.1 s after the start; the frame after the brake flag
    // is cleared frees it again.
    StepSeconds(0.9);
    EXPECT_FALSE(t.body->isKinematic);
    StepSeconds(0.2);
    EXPECT_TRUE(t.body->isKinematic);
    t.car->apply_brakes = false;
    Step();
    EXPECT_FALSE(t.body->isKinematic);
}

TEST_F(CarControl, MissingOptionalObjectsAreSkipped) {
    TestCar t = MakeCar();
    // The references go before the first frame, so both the car's start and its later frames have
    // to cope without them.
    t.car->tyre = nullptr;
    t.car->BackLights = nullptr;
    t.car->ReverseLights = nullptr;
    t.car->tyreParticles = nullptr;
    t.car->wheels = nullptr;
    Step(3);
    t.car->Pause(true);
    t.car->MoveTheTyres();
    // The test's own wheel list still reaches the colliders. With the car's reference gone neither
    // the frames nor Pause could write to them, so the torque is still 0.
    EXPECT_FLOAT_EQ(t.wheels[0]->brakeTorque, 0.0f);
}

} // namespace
} // namespace gb::test
