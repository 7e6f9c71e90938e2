/*
 * Puts vehicle prefabs on a flat ground and drives them through CarController's gas, brake and
 * gear flags and the arrow key, then checks where they end up, how fast they go and which lights
 * and dust are showing. The fixture builds the ground and offers spawn for the prefab plus heading
 * and speed measurements, and the tests advance the physics frame by frame with Step. A second
 * fixture derives from the first to run its one measuring test over a longer list of machines. The
 * recovery and clock tests are plain TEST_F cases on the same fixture, so they must not call
 * GetParam, which has no value there.
 */
#include "DrivingFixture.h"

#include <iostream>

#include "platform/physics/BoxCollider.h"
#include "platform/render/ParticleSystem.h"
#include "platform/ui/Text.h"
#include "scripts/driving/LookAt.h"
#include "scripts/driving/RecoverMachine.h"
#include "scripts/state/Constants.h"
#include "scripts/state/Timer.h"

namespace gb::test {
namespace {

// The vehicle prefabs on a flat static ground whose top is at y = 0.
class VehicleKit : public DrivingTest, public testing::WithParamInterface<const char*> {
protected:
    // The base SetUp comes first because it prepares the world that Create builds the ground in.
    void SetUp() override {
        DrivingTest::SetUp();
        GameObject* ground = Create("Ground");
        // The box is 1 high and centred at -0.5, so its top is at -0.5 + 0.5 = 0.
        ground->transform()->setPosition({0, -0.5f, 0});
        ground->AddComponent<BoxCollider>()->size = {400, 1, 400};
    }
    // Instantiates a prefab and gives it the tag through the callback. An unknown prefab records a
    // failure and returns null, so callers assert on the result before using it; instantiation
    // errors also fail the test but still return the root. The check is an EXPECT because gtest's
    // ASSERT macros need a function returning void.
    GameObject* spawn(const std::string& prefab, const std::string& tag = "Maincar") {
        const nlohmann::json* doc = SceneLoader::Prefab(prefab);
        EXPECT_NE(doc, nullptr) << prefab;
        if (!doc) return nullptr;
        InstantiateResult r = SceneLoader::Instantiate(*doc, scene(), nullptr, prefab,
                                                       [&](GameObject* g) { g->tag = tag; });
        for (const auto& e : r.errors) ADD_FAILURE() << e.text();
        return r.root;
    }
    // Heading in degrees from +z towards +x: forward (0,0,1) gives 0 and (1,0,0) gives 90. It
    // wraps at 180, which is why turn adds up small differences instead of subtracting two
    // headings.
    static float yaw(const GameObject* g) {
        const glm::vec3 f = g->transform()->forward();
        return glm::degrees(std::atan2(f.x, f.z));
    }
    // Heading change over some seconds, unwrapped; positive turns right.
    float turn(GameObject* g, float seconds) {
        float total = 0.0f, last = yaw(g);
        for (int i = 0; i < static_cast<int>(seconds * 60.0f); ++i) {
            Step();
            const float now = yaw(g);
            // The remainder brings the step into -180 to 180: going from 179 to -179 is a raw
            // difference of -358 and counts as 2. This holds while the machine turns less than
            // half a circle in one frame.
            total += std::remainder(now - last, 360.0f);
            last = now;
        }
        return total;
    }
    // Signed speed along the nose: negative when rolling backwards, with sideways sliding left
    // out.
    static float forwardSpeed(GameObject* g) {
        return glm::dot(g->GetComponent<Rigidbody>()->velocity(), g->transform()->forward());
    }
};

TEST_P(VehicleKit, ChildLayoutIsWhatTheScriptsExpect) {
    GameObject* v = spawn(GetParam());
    ASSERT_NE(v, nullptr);
    auto* car = v->GetComponent<CarController>();
    ASSERT_NE(car, nullptr);
    ASSERT_TRUE(car->wheels && car->tyre);
    Transform* wheels = car->wheels->transform();
    Transform* tyre = car->tyre->transform();
    ASSERT_EQ(wheels->childCount(), 4);
    for (Transform* w : wheels->children()) EXPECT_NE(w->gameObject()->GetComponent<WheelCollider>(), nullptr);
    EXPECT_EQ(tyre->childCount(), 4);
    // Tyres and wheels are paired by child index, so reordering the children in a prefab breaks
    // this. The first two tyres must have a child of their own, because they are pivots that steer
    // while the child spins.
    for (int i = 0; i < 2; ++i) {
        EXPECT_GE(tyre->GetChild(i)->childCount(), 1) << "steering pivot " << i;
        EXPECT_NEAR(tyre->GetChild(i)->position().z, wheels->GetChild(i)->position().z, 0.01f);
    }
    // The rear pairs are compared on the ground plane, x and z, so a difference in height does not
    // count.
    for (int i = 2; i < 4; ++i) EXPECT_NEAR(glm::distance(glm::vec2(tyre->GetChild(i)->position().x, tyre->GetChild(i)->position().z),
                                                          glm::vec2(wheels->GetChild(i)->position().x, wheels->GetChild(i)->position().z)),
                                            0.0f, 0.01f);
    Transform* cams = v->transform()->Find("CamerasPos");
    ASSERT_NE(cams, nullptr);
    EXPECT_GE(cams->childCount(), 4);
    EXPECT_NE(v->transform()->Find("FixedTargetPos"), nullptr);
    Transform* lights = v->transform()->Find("FrontLights");
    ASSERT_NE(lights, nullptr);
    EXPECT_FALSE(lights->gameObject()->activeSelf());
    Transform* arrows = v->transform()->Find("ArrowParent");
    ASSERT_NE(arrows, nullptr);
    ASSERT_GE(arrows->childCount(), 1);
    EXPECT_NE(arrows->GetChild(0)->gameObject()->GetComponent<LookAt>(), nullptr);
    ASSERT_TRUE(car->BackLights && car->ReverseLights && car->tyreParticles);
    EXPECT_NE(car->tyreParticles->GetComponent<ParticleSystem>(), nullptr);
}

// Parked on its brakes it stays put; the throttle drives it forward with dust from the
// tyres; steering right turns it right; the brakes stop it.
TEST_P(VehicleKit, DrivesTurnsAndStops) {
    GameObject* v = spawn(GetParam());
    ASSERT_NE(v, nullptr);
    auto* car = v->GetComponent<CarController>();
    // Gives the machine time to settle. No flag has been set yet, so the checks below also prove
    // that a fresh prefab starts with its brakes on.
    StepSeconds(1.5);
    const glm::vec3 parked = v->transform()->position();
    EXPECT_LT(std::abs(parked.y), 0.2f);
    EXPECT_TRUE(car->BackLights->activeSelf());
    EXPECT_FALSE(car->tyreParticles->activeSelf());

    car->apply_brakes = false;
    car->apply_gas = true;
    StepSeconds(4.0);
    const glm::vec3 moved = v->transform()->position();
    // The prefab spawns facing +z, so driving straight shows as growth in z with x and the heading
    // nearly unchanged.
    EXPECT_GT(moved.z - parked.z, 5.0f);
    EXPECT_LT(std::abs(moved.x - parked.x), 0.5f);
    EXPECT_LT(std::abs(yaw(v)), 2.0f);
    EXPECT_GT(forwardSpeed(v), 3.0f);
    EXPECT_TRUE(car->tyreParticles->activeSelf());
    EXPECT_GT(car->wheel(0)->rpm(), 0.2f);

    Input::PushKey(Key::RightArrow, true);
    // The gas is still on and the key stays down for the whole measurement.
    EXPECT_GT(turn(v, 3.0f), 90.0f);
    Input::PushKey(Key::RightArrow, false);

    car->apply_gas = false;
    car->apply_brakes = true;
    StepSeconds(4.0);
    EXPECT_LT(glm::length(v->GetComponent<Rigidbody>()->velocity()), 0.1f);
    EXPECT_FALSE(car->tyreParticles->activeSelf());
    // The y of the up vector is the cosine of the tilt, so 0.02 allows about 11 degrees.
    EXPECT_LT(std::abs(v->transform()->up().y - 1.0f), 0.02f);   // still upright
}

TEST_P(VehicleKit, ReversesBackwards) {
    GameObject* v = spawn(GetParam());
    ASSERT_NE(v, nullptr);
    auto* car = v->GetComponent<CarController>();
    StepSeconds(1.0);
    const float z = v->transform()->position().z;
    car->apply_brakes = false;
    car->apply_gas = true;
    car->isForwardGear = false;
    StepSeconds(3.0);
    EXPECT_LT(v->transform()->position().z - z, -2.0f);
    EXPECT_TRUE(car->ReverseLights->activeSelf());
}

// The figures a player drives by, per machine on flat ground: top speed after 10 s of gas,
// how far and how long it rolls once the gas is let go (engine braking, no brake key), the
// keys' time to full lock, and the turning circle at full lock. Printed for the level notes.
class Handling : public VehicleKit {};

TEST_P(Handling, StopsShortlyAfterTheGasAndTurnsAtAnAimableRate) {
    GameObject* v = spawn(GetParam());
    ASSERT_NE(v, nullptr);
    auto* car = v->GetComponent<CarController>();
    auto* body = v->GetComponent<Rigidbody>();
    StepSeconds(1.5);
    car->apply_brakes = false;
    car->apply_gas = true;
    StepSeconds(10.0);
    const float top = forwardSpeed(v);
    ASSERT_GT(top, 2.0f);
    car->apply_gas = false;
    const glm::vec3 from = v->transform()->position();
    double stopped = 0.0;
    // At most 1200 frames, 20 s, so a machine that keeps rolling fails the check below instead of
    // hanging the test.
    for (int i = 0; i < 60 * 20 && glm::length(body->velocity()) > 0.1f; ++i) {
        Step();
        stopped += Time::deltaTime;
    }
    const float rolled = glm::distance(v->transform()->position(), from);
    // Stopping distance under constant braking, v² / 2a. With a top speed of 10 and an
    // engineBraking of 4 it is 100 / 8 = 12.5 m, and the roll must then lie between 3.75 m and
    // 15.5 m.
    const float predicted = top * top / (2.0f * car->engineBraking);
    EXPECT_LT(glm::length(body->velocity()), 0.1f) << "still rolling after 20 s";
    EXPECT_LT(rolled, 1.2f * predicted + 0.5f);
    EXPECT_GT(rolled, 0.3f * predicted) << "rolling resistance and drag add to the engine braking";

    int frames = 0;
    Input::PushKey(Key::RightArrow, true);
    // Counts frames until the wheel is within a thousandth of a degree of full lock; the cap of
    // 600 ends the loop if it does not get there.
    while (car->wheel(0)->steerAngle < car->keyLock - 1e-3f && frames < 600) {
        Step();
        ++frames;
    }
    const float lockSeconds = static_cast<float>(frames) / 60.0f;
    EXPECT_NEAR(lockSeconds, car->timeToFullLock, 0.05f);
    // The key is still held, so the machine picks up speed at full lock before the circle is
    // measured.
    car->apply_gas = true;
    StepSeconds(6.0);
    const float speed = forwardSpeed(v);
    // The heading change over 2 s is halved to degrees a second, then turned into radians for the
    // circle formula.
    const float yawRate = glm::radians(turn(v, 2.0f) / 2.0f);
    Input::PushKey(Key::RightArrow, false);
    car->apply_gas = false;
    // Guards the division below and fails a machine that hardly turns or turns left.
    ASSERT_GT(yawRate, 0.05f);
    // The radius is speed over yaw rate, so the diameter is twice that: 5 m/s at 0.5 rad/s gives
    // 20 m. It is printed, not checked against a limit.
    const float circle = 2.0f * speed / yawRate;
    EXPECT_LT(std::abs(v->transform()->up().y - 1.0f), 0.05f) << "full lock at speed tips it over";
    std::cout << "[ handling ] " << GetParam() << ": top speed " << top << " m/s, rolls " << rolled << " m in "
              << stopped << " s after the gas, full lock in " << lockSeconds << " s, turning circle " << circle
              << " m at " << speed << " m/s\n";
}

// Recover: a truck on its roof goes back on its wheels where it last stood still on them,
// facing that way, and the clock pays the cost the label shows.
TEST_F(VehicleKit, RecoverPutsTheMachineBackWhereItLastStoodOnItsWheelsForTime) {
    Constants::gameStart = true;
    GameObject* v = spawn("Truck");
    ASSERT_NE(v, nullptr);
    GameObject* hud = Create("hud");
    auto* clock = hud->AddComponent<Timer>();
    auto* recover = hud->AddComponent<RecoverMachine>();
    recover->timer = clock;
    StepSeconds(1.5);
    ASSERT_TRUE(recover->hasPlace());
    const glm::vec3 stood = v->transform()->position();
    EXPECT_EQ(RecoverMachine::Label(recover->cost), "RECOVER\n-10 s");

    // Moved well away from the standing place, so the check on place() can tell the two apart, and
    // rolled 170 degrees so it lands on its roof.
    v->transform()->setPosition(stood + glm::vec3(6, 1, 3));
    v->transform()->setRotation(Transform::EulerToQuat({0, 40, 170}));
    StepSeconds(2.0);
    EXPECT_LT(v->transform()->up().y, 0.0f) << "on its roof";
    EXPECT_NEAR(glm::distance(recover->place(), stood), 0.0f, 0.05f) << "a roof is no place to come back to";
    const int minBefore = clock->min;
    const float secBefore = clock->sec;
    recover->Recover();
    StepSeconds(1.5);
    EXPECT_GT(v->transform()->up().y, 0.98f);
    EXPECT_LT(glm::distance(v->transform()->position(), stood), 0.3f);
    // A minute is worth 58 s here because the clock's seconds run from 59 to 1. The difference is
    // the cost of 10 plus the 1.5 s that passed after the press.
    EXPECT_NEAR((minBefore * 58.0f + secBefore) - (clock->min * 58.0f + clock->sec), 10.0f + 1.5f, 0.1f);
}

// A machine with no free body of its own (the tower crane's head) cannot tip: the button is
// free, a press moves nothing and costs no time, and the line says why.
TEST_F(VehicleKit, RecoverOnAMachineThatCannotTipChangesNothingAndCostsNothing) {
    Constants::gameStart = true;
    GameObject* head = Create("head");
    head->tag = "Maincar";
    head->transform()->setPosition({0, 15, 0});
    GameObject* hud = Create("hud");
    auto* clock = hud->AddComponent<Timer>();
    auto* recover = hud->AddComponent<RecoverMachine>();
    recover->timer = clock;
    recover->label = Create("label")->AddComponent<Text>();
    recover->notice = Create("notice")->AddComponent<Text>();
    StepSeconds(0.5);
    EXPECT_FALSE(RecoverMachine::CanTip(*head));
    EXPECT_EQ(recover->label->text, "RECOVER");
    // No frame runs between the two clock readings, so a difference could come only from the
    // press.
    const float before = clock->min * 58.0f + clock->sec;
    recover->Recover();
    EXPECT_NEAR(before - (clock->min * 58.0f + clock->sec), 0.0f, 0.05f);
    EXPECT_EQ(head->transform()->position(), glm::vec3(0, 15, 0));
    EXPECT_NE(recover->notice->text.find("cannot tip"), std::string::npos) << recover->notice->text;
}

// The cost comes off the minutes as the clock counts them: each minute runs from 59 down to 1.
TEST_F(VehicleKit, RecoverCostTakesSecondsAcrossMinutesAndStopsAtZero) {
    // The middle case borrows a minute: 9:05 is 9 * 58 + 5 = 527, less 10 is 517, which is 8 * 58
    // + 53, or 8:53. The last one has less time left than the cost and stops at 0:00.
    struct Case { int min; float sec, cost; int wantMin; float wantSec; };
    Timer& clock = *Create("clock")->AddComponent<Timer>();
    for (const Case c : {Case{9, 40, 10, 9, 30}, Case{9, 5, 10, 8, 53}, Case{0, 5, 10, 0, 0}}) {
        clock.min = c.min;
        clock.sec = c.sec;
        RecoverMachine::Spend(clock, c.cost);
        EXPECT_EQ(clock.min, c.wantMin) << c.min << ":" << c.sec;
        EXPECT_FLOAT_EQ(clock.sec, c.wantSec) << c.min << ":" << c.sec;
    }
}

INSTANTIATE_TEST_SUITE_P(Machines, Handling,
                         testing::Values("Truck", "machines/RoadRoller", "machines/Loader", "machines/Dumper", "machines/ForkLifter",
                                         "machines/MixerTruck", "machines/ArmyJeep", "machines/PlowTruck",
                                         "machines/TowCrane", "machines/MobileCrane", "machines/Excavator",
                                         "machines/DrillerExcavator", "machines/CutterExcavator"),
                         [](const auto& info) {
                             // gtest allows only letters, digits and underscores in these names,
                             // so the folder and its slash are cut off. Names must also be unique,
                             // so two machines with the same file name in different folders would
                             // clash.
                             std::string n = info.param;
                             if (auto slash = n.find('/'); slash != std::string::npos) n = n.substr(slash + 1);
                             return n;
                         });

INSTANTIATE_TEST_SUITE_P(Prefabs, VehicleKit, testing::Values("Truck", "machines/RoadRoller"),
                         [](const auto& info) {
                             const std::string prefab = info.param;
                             // Without a slash rfind returns npos, and npos + 1 wraps to 0, so
                             // "Truck" is kept whole.
                             return prefab.substr(prefab.rfind('/') + 1);
                         });

} // namespace
} // namespace gb::test
