/*
 * Puts a physical four-wheeled body on the ground and checks how the visible tyres copy its
 * WheelColliders: the steer angle goes into yaw and the rpm into roll. Build() has to be called
 * first with the vehicle's name, since the name changes both steering and spin speed. Steering is
 * compared as a whole rotation, while spin is measured over one frame from quaternions, because
 * Euler pitch is ambiguous near 90 degrees.
 */
#include "TestWorld.h"

#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/WheelCollider.h"
#include "scripts/machines/lifting/streamRollerTyresMovement.h"

#include <glm/gtx/quaternion.hpp>

namespace gb::test {
namespace {

// A four-wheeled body standing on a ground box, with visible tyres: 0 and 1 have a child
// (the steered ones), 2 and 3 none.
class TyresTest : public TestWorld {
protected:
    // The ground box is 1 high and centred at -0.5, so its top lies at y 0. Wheels and tyres are
    // made in the same order, so index i means the same corner in both lists.
    void Build(const std::string& name) {
        GameObject* ground = Create("Ground");
        ground->transform()->setPosition({0, -0.5f, 0});
        ground->AddComponent<BoxCollider>()->size = {200, 1, 200};
        root = Create(name);
        root->transform()->setPosition({0, 0.6f, 0});
        auto* body = root->AddComponent<Rigidbody>();
        body->mass = 1000.0f;
        root->AddComponent<BoxCollider>()->size = {2, 0.5f, 4};
        GameObject* wheelsObj = Create("wheels", root->transform());
        GameObject* tyreObj = Create("tyre", root->transform());
        for (int i = 0; i < 4; ++i) {
            GameObject* w = Create("wheel" + std::to_string(i), wheelsObj->transform());
            // Odd wheels are on the right and the first two in front: wheel 0 is at (-1, 0, 1.5)
            // and wheel 3 at (1, 0, -1.5).
            w->transform()->setLocalPosition({i % 2 ? 1.0f : -1.0f, 0.0f, i < 2 ? 1.5f : -1.5f});
            wheels.push_back(w->AddComponent<WheelCollider>());
            GameObject* t = Create("tyre" + std::to_string(i), tyreObj->transform());
            // The child is what marks a tyre as steered.
            if (i < 2) Create("rim", t->transform());
            tyres.push_back(t->transform());
        }
        tm = root->AddComponent<streamRollerTyresMovement>();
        tm->wheels = wheelsObj;
        tm->tyre = tyreObj;
    }

    // The absolute value is needed because q and -q are the same rotation. A dot product of
    // 0.99999 allows a difference of about half a degree.
    static bool Same(const glm::quat& a, const glm::vec3& euler) {
        return std::abs(glm::dot(a, Transform::EulerToQuat(euler))) > 0.99999f;
    }

    // Degrees turned about local X between two local rotations.
    static float SpinBetween(const glm::quat& before, const glm::quat& after) {
        // The turn expressed in the tyre's own axes. A roll of 6 degrees has x = sin 3 and w = cos
        // 3, so twice the arctangent gives 6 back, with its sign.
        const glm::quat d = glm::inverse(before) * after;
        return glm::degrees(2.0f * std::atan2(d.x, d.w));
    }

    float MeasureSpin(int i) {
        const glm::quat before = tyres[i]->localRotation();
        Step();
        return SpinBetween(before, tyres[i]->localRotation());
    }

    // Drives all four wheels for a second. The check matters because at 0 rpm the spin tests would
    // compare 0 with 0 and pass. A failed ASSERT leaves just this helper, not the calling test.
    void DriveForward() {
        for (WheelCollider* w : wheels) w->motorTorque = 1500.0f;
        StepSeconds(1.0);
        ASSERT_GT(wheels[2]->rpm(), 1.0f);
    }

    GameObject* root = nullptr;
    streamRollerTyresMovement* tm = nullptr;
    std::vector<WheelCollider*> wheels;
    std::vector<Transform*> tyres;
};

TEST_F(TyresTest, SteeredTyresTakeTheSteerAngleAndKeepTheirPitch) {
    Build("Roller");
    // A pitch of 30 degrees stands for a tyre that has already rolled; steering must add the yaw
    // without resetting it.
    tyres[0]->setLocalEulerAngles({30, 0, 0});
    wheels[0]->steerAngle = 20.0f;
    wheels[1]->steerAngle = -10.0f;
    Step();
    EXPECT_TRUE(Same(tyres[0]->localRotation(), {30, 20, 0}));
    EXPECT_TRUE(Same(tyres[1]->localRotation(), {0, -10, 0}));
    EXPECT_TRUE(Same(tyres[2]->localRotation(), {0, 0, 0}));
}

// The name alone switches steering off: the tyre has a child and its wheel a steer angle, yet it
// stays straight.
TEST_F(TyresTest, ARollerNamedSteamRollerNeverSteersItsTyres) {
    Build("steam_roller");
    wheels[0]->steerAngle = 20.0f;
    Step(3);
    EXPECT_TRUE(Same(tyres[0]->localRotation(), {0, 0, 0}));
}

// Each tyre starts just below 90 degrees of pitch, where a pitch read back from Euler
// angles would fold; the steered tyre must roll on through it.
TEST_F(TyresTest, EveryTyreSpinsSixDegreesPerSecondPerRpm) {
    Build("Roller");
    DriveForward();
    for (int i : {0, 2, 3}) {
        tyres[i]->setLocalEulerAngles({85, 0, 0});
        // Read before the frame that is measured. The wheel may speed up a little during that
        // frame, which the tolerance of one percent plus 0.02 degrees allows for.
        const float rpm = wheels[i]->rpm();
        // One rpm is 360 degrees in 60 seconds, or 6 per second. At 60 rpm a frame of 1/60 second
        // turns the tyre by 6 degrees.
        EXPECT_NEAR(MeasureSpin(i), rpm * 6.0f / 60.0f, 0.02f + std::abs(rpm) * 0.01f) << "tyre " << i;
    }
}

TEST_F(TyresTest, AVehicleNamedDumperSpinsTenDegreesPerSecondPerRpm) {
    Build("Dumper");
    DriveForward();
    const float rpm = wheels[3]->rpm();
    // At 60 rpm a dumper's tyre turns 10 degrees in a frame, where the other vehicle turns 6.
    EXPECT_NEAR(MeasureSpin(3), rpm * 10.0f / 60.0f, 0.02f + std::abs(rpm) * 0.01f);
}

TEST_F(TyresTest, WithoutTyresNothingMoves) {
    Build("Roller");
    // Clears just the script's reference. The tyre objects still exist, so the test can see that
    // they were left alone.
    tm->tyre.reset();
    wheels[0]->steerAngle = 20.0f;
    Step(2);
    EXPECT_TRUE(Same(tyres[0]->localRotation(), {0, 0, 0}));
}

} // namespace
} // namespace gb::test
