/*
 * Exercises the driving aids (target arrow, hung pointer, pulsing marker, walking agent, wrong-way
 * sign) in small worlds that each test builds for itself. A test creates objects, attaches the
 * component, advances simulated time with Step or StepSeconds, then compares transforms or flags.
 * The wrong-way tests share a fixture with a trigger zone and a hidden sign: one calls the
 * detector's handler by hand, the other lets physics contacts drive it. Both check the sign
 * together with Constants::wrongwaycheck, a static outside the fixture, because the two must
 * agree.
 */
#include "DrivingFixture.h"

#include "platform/physics/BoxCollider.h"
#include "scripts/driving/Checkpoint.h"
#include "scripts/driving/LookAt.h"
#include "scripts/driving/WrongWayDetector.h"
#include "scripts/driving/nevmeshtarget.h"
#include "platform/nav/NavMeshAgent.h"
#include "scripts/driving/pointerCheck.h"
#include "scripts/state/Constants.h"

namespace gb::test {
namespace {

class Guidance : public DrivingTest {};

TEST_F(Guidance, ArrowFacesItsTargetEveryFrame) {
    GameObject* car = Create("car");
    // As a child of the car the arrow would swing with it, so it holds its aim only if its world
    // rotation is set anew after the car turns.
    GameObject* arrow = Create("arrow", car->transform());
    arrow->transform()->setLocalPosition({0, 2, 0});
    auto* look = arrow->AddComponent<LookAt>();
    GameObject* goal = Create("goal");
    goal->transform()->setPosition({10, 2, 10});
    look->target = goal;
    Step();
    // Arrow and goal are both at height 2, so the offset (10, 0, 10) has no pitch and normalises
    // to about (0.707, 0, 0.707).
    EXPECT_NEAR(glm::distance(arrow->transform()->forward(), glm::normalize(glm::vec3(1, 0, 1))), 0.0f, 1e-4f);
    car->transform()->setEulerAngles({0, 90, 0});   // the vehicle turns; the arrow still points
    goal->transform()->setPosition({0, 2, -10});
    Step();
    EXPECT_NEAR(glm::distance(arrow->transform()->forward(), glm::vec3(0, 0, -1)), 0.0f, 1e-4f);
    // Nothing is expected afterwards: the frame only has to run through with no target.
    look->target = nullptr;
    Step();
}

TEST_F(Guidance, PointerCheckHangsItsObjectUnderTheActiveVehicle) {
    GameObject* car = Create("car");
    car->tag = "Maincar";
    car->transform()->setPosition({5, 0, 5});
    GameObject* pointer = Create("pointer");
    pointer->transform()->setPosition({1, 2, 3});
    pointer->AddComponent<pointerCheck>();
    Step();
    EXPECT_EQ(pointer->transform()->parent(), car->transform());
    // Parenting must keep the world position: under the car at (5, 0, 5) the local position
    // becomes (-4, 2, -2). Keeping the local one instead would put the pointer at (6, 2, 8).
    EXPECT_NEAR(glm::distance(pointer->transform()->position(), glm::vec3(1, 2, 3)), 0.0f, 1e-5f);
}

TEST_F(Guidance, PointerCheckWithoutActiveVehicleStaysPut) {
    GameObject* pointer = Create("pointer");
    pointer->AddComponent<pointerCheck>();
    Step();
    EXPECT_EQ(pointer->transform()->parent(), nullptr);
}

// The marker eases toward 4, after 0.3 s toward 1.4, and so on; x and z stay.
TEST_F(Guidance, CheckpointPulsesInHeight) {
    GameObject* marker = Create("marker");
    marker->transform()->setLocalScale({2, 1, 3});
    marker->AddComponent<Checkpoint>();
    // The samples fall at 0.28, 0.58, 0.88 and 1.18 s, each just before a multiple of 0.3 s. The
    // first still sees the starting height; the later ones see an easing that has nearly run its
    // interval and is close to its goal.
    StepSeconds(0.28);
    EXPECT_FLOAT_EQ(marker->transform()->localScale().y, 1.0f);
    StepSeconds(0.3);
    const float tall = marker->transform()->localScale().y;
    EXPECT_GT(tall, 3.5f);
    EXPECT_LT(tall, 4.0f);
    StepSeconds(0.3);
    EXPECT_LT(marker->transform()->localScale().y, 1.8f);
    EXPECT_GT(marker->transform()->localScale().y, 1.4f);
    StepSeconds(0.3);
    EXPECT_GT(marker->transform()->localScale().y, 3.5f);
    EXPECT_FLOAT_EQ(marker->transform()->localScale().x, 2.0f);
    EXPECT_FLOAT_EQ(marker->transform()->localScale().z, 3.0f);
}

// The agent heads for where the target is now, following it when it moves.
TEST_F(Guidance, NavigationTargetSteersTheAgentEveryFrame) {
    GameObject* ground = Create("ground");
    ground->transform()->setPosition({0, -0.5f, 0});
    ground->AddComponent<BoxCollider>()->size = {60, 1, 60};
    GameObject* goal = Create("goal");
    goal->transform()->setPosition({10, 0, 0});
    GameObject* walker = Create("walker");
    auto* agent = walker->AddComponent<NavMeshAgent>();
    // At 8 units a second the first leg of 10 takes about 1.25 s and the second, about 22.4 long,
    // 2.8 s; the waits of 3 s and 5 s leave room for speeding up and slowing down.
    agent->speed = 8.0f;
    walker->AddComponent<nevmeshtarget>()->target = goal;
    StepSeconds(3.0);
    EXPECT_LT(glm::distance(walker->transform()->position(), glm::vec3(10, 0, 0)), 0.5f);
    goal->transform()->setPosition({-10, 0, 10});
    StepSeconds(5.0);
    EXPECT_LT(glm::distance(walker->transform()->position(), glm::vec3(-10, 0, 10)), 0.5f);
    EXPECT_NEAR(glm::distance(agent->destination(), glm::vec3(-10, 0, 10)), 0.0f, 0.5f);
}

class WrongWay : public DrivingTest {
protected:
    void SetUp() override {
        DrivingTest::SetUp();
        sign = Create("wrong way sign");
        sign->SetActive(false);
        GameObject* zone = Create("detector");
        // The route runs along +X, exactly: a quarter of this turn maps +Z onto +X.
        zone->transform()->setRotation(glm::quat(0.5f, 0.5f, 0.5f, 0.5f));
        auto* box = zone->AddComponent<BoxCollider>();
        box->isTrigger = true;
        // The rotation cycles the axes (local X to world Y, Y to Z, Z to X), so the zone reaches 5
        // either way along the route but only 2 to each side of it.
        box->size = {10, 4, 10};
        detector = zone->AddComponent<WrongWayDetector>();
        detector->wrongway = sign;
    }
    GameObject* sign = nullptr;
    WrongWayDetector* detector = nullptr;
};

TEST_F(WrongWay, SignFollowsTheHeadingOfWhatStaysInside) {
    // Heading along the route is the sine of the yaw: 160 gives about 0.34 and is right, 200 gives
    // about -0.34 and is wrong. Yaw 0 comes straight after a wrong case, so it also proves that
    // the sign is taken down again.
    struct Case { float yaw; bool wrong; };
    GameObject* body = Create("body");
    body->tag = "Maincar";
    auto* box = body->AddComponent<BoxCollider>();
    Step();
    // Yaw 0 crosses the route at right angles: d is exactly 0, which is not the wrong way.
    for (const Case c : {Case{90, false}, Case{270, true}, Case{0, false}, Case{160, false}, Case{200, true}}) {
        SCOPED_TRACE(c.yaw);
        body->transform()->setEulerAngles({0, c.yaw, 0});
        detector->OnTriggerStay(box);
        EXPECT_EQ(sign->activeSelf(), c.wrong);
        EXPECT_EQ(Constants::wrongwaycheck, c.wrong);
    }
    // The last case leaves yaw 200, which is 110 degrees away from the route's 90.
    EXPECT_NEAR(detector->alignment(), std::cos(glm::radians(110.0f)), 1e-5f);
}

// Real contacts: turning round inside shows the sign within one physics step; leaving
// backwards clears it (mended: it used to stay on and refuse a later win).
TEST_F(WrongWay, TurningRoundInsideShowsTheSignAndLeavingClearsIt) {
    GameObject* car = Create("car");
    car->tag = "Maincar";
    car->transform()->setEulerAngles({0, 90, 0});
    auto* body = car->AddComponent<Rigidbody>();
    // Kinematic, so gravity and forces leave the car alone and it moves only where the test puts
    // it.
    body->isKinematic = true;
    car->AddComponent<BoxCollider>()->size = {2, 1, 4};
    Step(3, 0.02f);
    EXPECT_FALSE(sign->activeSelf());
    car->transform()->setEulerAngles({0, 270, 0});
    Step(1, 0.02f);
    EXPECT_TRUE(sign->activeSelf());
    EXPECT_TRUE(Constants::wrongwaycheck);
    // The car still faces the wrong way out here, so only leaving the zone can account for the
    // sign going off.
    car->transform()->setPosition({-30, 0, 0});
    Step(3, 0.02f);
    EXPECT_FALSE(sign->activeSelf());
    EXPECT_FALSE(Constants::wrongwaycheck);
}

} // namespace
} // namespace gb::test
