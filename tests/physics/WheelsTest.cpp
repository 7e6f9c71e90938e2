// Wheels: a four-wheel truck on flat ground driven through its wheels' torques and steer angle.
#include "physics/PhysicsFixture.h"

namespace gb::test {
namespace {

// Each test starts from a truck that has already stood for a second at the origin facing +Z, so
// the distances below can be read straight from its position.
class Wheels : public PhysicsTest {
protected:
    void SetUp() override {
        PhysicsTest::SetUp();
        Ground();
        truck = MakeTruck();
        StepSeconds(1.0);   // settle on the springs
    }
    // Yaw in degrees, −180 to 180, positive toward +X.
    float heading() const {
        // x comes first and z second, so the angle is measured from +Z: forward (0, 0, 1) gives 0
        // and (1, 0, 0) gives 90.
        const glm::vec3 f = truck.root->transform()->forward();
        return glm::degrees(std::atan2(f.x, f.z));
    }
    Truck truck;
};

TEST_F(Wheels, SettlesOnItsSpringsAtRest) {
    for (auto* w : truck.wheels) {
        EXPECT_TRUE(w->isGrounded());
        glm::vec3 p;
        glm::quat q;
        w->GetWorldPose(p, q);
        EXPECT_NEAR(p.y, 0.5f, 0.02f);   // the wheel's centre one radius above the ground
    }
    EXPECT_LT(truck.speed(), 0.05f);
    EXPECT_NEAR(truck.wheels[0]->rpm(), 0.0f, 1.0f);
}

// A truck left standing goes to sleep with the box in its bed; a change of its controls
// wakes it and it drives off as before, and a brake stronger than the motor lets it sleep.
TEST_F(Wheels, ParkedTruckSleepsAndItsControlsWakeIt) {
    GameObject* load = Box("load", truck.position() + glm::vec3(0, 2.0f, -1.0f), glm::vec3(0.5f), 40.0f);
    StepSeconds(4.0);
    EXPECT_TRUE(truck.body->IsSleeping());
    EXPECT_TRUE(load->GetComponent<Rigidbody>()->IsSleeping());
    truck.drive(1500.0f);
    StepSeconds(2.0);
    EXPECT_FALSE(truck.body->IsSleeping());
    EXPECT_GT(truck.position().z, 1.0f);
    truck.drive(900.0f, 4500.0f);
    StepSeconds(5.0);
    EXPECT_TRUE(truck.body->IsSleeping());
    truck.steer(20.0f);
    Step(3);   // a frame may pass without a physics step
    EXPECT_FALSE(truck.body->IsSleeping());
}

TEST_F(Wheels, MotorDrivesForwardAndBrakeStops) {
    truck.drive(1500.0f);
    StepSeconds(3.0);
    const glm::vec3 moved = truck.position();
    EXPECT_GT(moved.z, 3.0f);
    EXPECT_NEAR(moved.x, 0.0f, 0.1f);
    EXPECT_NEAR(heading(), 0.0f, 1.0f);
    const float v = truck.body->velocity().z;
    // Rolling without slip: speed over the 0.5 radius is radians per second, then 60 / 2π makes it
    // turns per minute. At 3 m/s that is 6 rad/s or about 57 rpm; the tolerance of 2 rpm is about
    // 0.1 m/s.
    for (auto* w : truck.wheels) EXPECT_NEAR(w->rpm(), v / 0.5f * 60.0f / 6.2831853f, 2.0f);
    EXPECT_GT(truck.wheels[0]->rpm(), 10.0f);

    truck.drive(0.0f, 4500.0f);
    StepSeconds(2.0);
    EXPECT_LT(truck.speed(), 0.05f);
    EXPECT_NEAR(truck.wheels[2]->rpm(), 0.0f, 0.5f);
    // Measured once the truck has stopped, so the further second shows whether the brake lets it
    // creep.
    const glm::vec3 stopped = truck.position();
    StepSeconds(1.0);
    EXPECT_NEAR(glm::length(truck.position() - stopped), 0.0f, 0.02f);
}

TEST_F(Wheels, BrakeHoldsAgainstMotorTorqueBelowIt) {
    // As a driver braking while the steered wheels keep their last driving torque.
    truck.drive(0.0f, 4500.0f);
    // Must follow drive(), which has just set the motor torque of all wheels to 0. The front
    // wheels now have 900 against a brake of 4500.
    truck.wheels[0]->motorTorque = truck.wheels[1]->motorTorque = 900.0f;
    StepSeconds(2.0);
    EXPECT_LT(truck.speed(), 0.05f);
}

TEST_F(Wheels, CoastingRollsOnFreely) {
    truck.drive(1500.0f);
    StepSeconds(2.0);
    truck.drive(0.0f);
    // No step has run since the torque was cut, so this is still the speed at the end of driving.
    const float v0 = truck.speed();
    StepSeconds(1.0);
    EXPECT_GT(truck.speed(), 0.8f * v0);
}

TEST_F(Wheels, PositiveSteerAngleTurnsRight) {
    truck.drive(1500.0f);
    truck.steer(25.0f);
    StepSeconds(3.0);
    EXPECT_GT(truck.position().x, 1.0f);
    // heading() wraps at 180, so a truck that turned further than half a circle would read
    // negative and fail here.
    EXPECT_GT(heading(), 10.0f);
    EXPECT_LT(heading(), 180.0f);
    glm::vec3 p;
    glm::quat q;
    truck.wheels[0]->GetWorldPose(p, q);
    const glm::vec3 tyreForward = q * glm::vec3(0, 0, 1);
    const glm::vec3 bodyForward = truck.root->transform()->forward();
    // For a body facing (0, 0, 1) and a tyre turned 25 degrees toward +X, the cross product's y is
    // sin 25°, about 0.42; a tyre turned left would make it negative.
    EXPECT_GT(glm::cross(bodyForward, tyreForward).y, 0.0f);   // the tyre points right of the body
}

TEST_F(Wheels, RpmFollowsTheDirectionOfTravel) {
    truck.drive(-1500.0f);
    StepSeconds(2.0);
    EXPECT_LT(truck.position().z, -1.0f);
    // rpm is signed, so rolling backwards has to read below zero and not just as a small number.
    for (auto* w : truck.wheels) EXPECT_LT(w->rpm(), -5.0f);
}

TEST_F(Wheels, BrakeHoldsOnASlopeAndReleasedItRollsDown) {
    GameObject* ramp = Box("Ramp", {100, -0.5f, 0}, {30, 1, 60}, 0.0f);
    ramp->transform()->setEulerAngles({-10, 0, 0});   // rising toward +Z
    truck.root->transform()->setPosition({100, 0.6f, 0});
    // The truck gets the ramp's pitch too, so it starts parallel to the slope instead of dropping
    // onto it one axle at a time.
    truck.root->transform()->setEulerAngles({-10, 0, 0});
    truck.drive(0.0f, 4500.0f);
    StepSeconds(1.0);
    // Taken after a second on the brake, so settling on the springs does not count as slipping.
    const glm::vec3 parked = truck.position();
    StepSeconds(3.0);
    EXPECT_LT(glm::length(truck.position() - parked), 0.02f);
    truck.drive(0.0f);
    StepSeconds(2.0);
    EXPECT_LT(truck.position().z, parked.z - 1.0f);
}

TEST_F(Wheels, SpringTooSoftForTheLoadLeavesItOnItsStops) {
    // Under a gravity of about 9.81 each wheel carries 2000 kg, or 19620 N, which a spring of 5000
    // would balance only after almost 4 m of travel. The suspension therefore has to hold the
    // truck at its end stop.
    for (auto* w : truck.wheels) w->spring = 5000.0f;
    truck.body->mass = 8000.0f;
    StepSeconds(2.0);
    for (auto* w : truck.wheels) {
        glm::vec3 p;
        glm::quat q;
        w->GetWorldPose(p, q);
        EXPECT_GT(p.y, 0.45f);   // the wheel stays on the ground, not in it
    }
    EXPECT_GT(truck.position().y, 0.1f);   // the chassis rides above the ground
    EXPECT_LT(truck.speed(), 0.05f);
}

TEST_F(Wheels, KinematicTruckStaysPutAndResumes) {
    truck.body->isKinematic = true;
    truck.drive(3000.0f);
    const glm::vec3 held = truck.position();
    StepSeconds(1.0);
    // Compared exactly, with no tolerance: a kinematic body must not be moved at all by its
    // wheels, even with motor torque on them.
    EXPECT_EQ(truck.position(), held);
    EXPECT_EQ(truck.wheels[0]->rpm(), 0.0f);
    truck.body->isKinematic = false;
    StepSeconds(2.0);
    // The torque is not set again; the 3000 given while the body was kinematic drives it once it
    // is released.
    EXPECT_GT(truck.position().z, held.z + 1.0f);
}

TEST_F(Wheels, PlacedOnASpawnPointItDrivesFromThere) {
    // Moves a truck that has already settled elsewhere, so any wheel state left from the old place
    // would show up as a jump or a sideways drift.
    truck.root->transform()->setPosition({30, 0.5f, -10});
    truck.root->transform()->setEulerAngles({0, 90, 0});
    StepSeconds(1.0);
    truck.drive(1500.0f);
    StepSeconds(2.0);
    EXPECT_GT(truck.position().x, 32.0f);   // forward is now +X
    EXPECT_NEAR(truck.position().z, -10.0f, 0.2f);
}

} // namespace
} // namespace gb::test
