// Level 5 played on the real gameplay scene: the dumper's load driven to the pad and tipped.
#include "e2e/GameplayWorld.h"

#include "scripts/autopilot/Pilot.h"
#include "scripts/autopilot/RouteDriver.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/Text.h"
#include "scripts/machines/earth/DumperGauge.h"
#include "scripts/state/GoalCounter.h"
#include "scripts/state/LevelComplete.h"

#include <iostream>

namespace gb::test {
namespace {

using Level5Test = GameplayWorld;

// The pilot --autopilot uses: the dumper drives to the stop, opens its bar, tips its bed;
// the load lies on the pad, the zone opens and the cement wins once.
TEST_F(Level5Test, TheAutopilotDeliversTheCementAndWins) {
    Prefs::SetInt("levelno", 5);
    Play(5);
    GameObject* dumper = ActiveVehicle();
    ASSERT_NE(dumper, nullptr);
    EXPECT_EQ(dumper->name, "Dumper");
    EXPECT_TRUE(Shown("DumperPanel"));
    EXPECT_TRUE(Shown("DumperLoad"));
    EXPECT_EQ(GameObject::FindGameObjectsWithTag("Brick").size(), 15u);

    auto pilot = MakeLevelPilot(5);
    ASSERT_NE(pilot, nullptr);
    const double start = Time::time;
    bool popup = false;
    const bool won = RunUntil([&] { return Shown("CompletePanel"); }, 200, [&] {
        pilot->Drive();
        popup = popup || Shown("CementStopMessage");
    });
    ASSERT_TRUE(won) << "bricks counted " << LevelComplete::brick;
    const double took = Time::time - start;
    std::cout << "[ level 5 ] won after " << took << " s of simulated time\n";
    RecordProperty("simulated_seconds", std::to_string(took));

    EXPECT_TRUE(popup);
    EXPECT_GE(LevelComplete::brick, 1);
    EXPECT_FALSE(dumper->activeSelf());
    EXPECT_EQ(Prefs::GetInt("levelno"), 6);
    EXPECT_TRUE(Reported("Level Progression:Level 5 Successful:0"));
    EXPECT_EQ(std::count(ads->calls.begin(), ads->calls.end(), "interstitial 3"), 1);
    EXPECT_FALSE(Reported("Level Progression:Level 5 Failed:0"));
}

// The gamepad's left stick steers; the dumper's levers are on the right stick only.
TEST_F(Level5Test, SteeringWithTheLeftStickLeavesTheBedAloneAndTheRightStickTipsIt) {
    Play(5);
    GameObject* bed = Obj("DumperBackBody");
    const glm::quat rest = bed->transform()->localRotation();
    Input::PushGamepadAxis(GamepadAxis::LeftX, 1.0f);
    Input::PushGamepadAxis(GamepadAxis::LeftY, 1.0f);
    StepSeconds(1);
    EXPECT_EQ(bed->transform()->localRotation(), rest);
    Input::PushGamepadAxis(GamepadAxis::LeftX, 0.0f);
    Input::PushGamepadAxis(GamepadAxis::LeftY, 0.0f);
    Input::PushGamepadAxis(GamepadAxis::RightY, 1.0f);
    StepSeconds(1);
    EXPECT_LT(bed->transform()->localRotation().x, rest.x);
}

// A player who drives off as soon as the cement is out still gets the load counted: the zone
// opens over a load that has come to rest.
TEST_F(Level5Test, TheLoadIsCountedAfterTheDumperHasDrivenOff) {
    Play(5);
    ASSERT_NE(ActiveVehicle(), nullptr);
    GameObject* cement = GameObject::FindWithTag("cement");
    ASSERT_NE(cement, nullptr);
    auto pilot = MakeLevelPilot(5);
    ASSERT_TRUE(RunUntil([&] { return cement->transform()->position().y < 0.6f; }, 120, [&] { pilot->Drive(); }));
    Input::Reset();
    Hud()->RemoveBreak();
    Hud()->AccelerationStart();
    RunUntil([] { return false; }, 4);
    Hud()->AccelerationStop();
    Hud()->ApplyBreak();
    ASSERT_TRUE(RunUntil([&] { return Shown("CompletePanel"); }, 20));
    EXPECT_GE(LevelComplete::brick, 1);
}

// The east pond: the dumper driven through it, backed through it and driven in again fails
// the level once: one fail panel, one "Failed" report, one interstitial.
// A player drives past the red posts at a driving pace and brakes when "STOP HERE" shows: the
// dumper halts with the bed's tail over the pad, and holding R says to keep holding it.
TEST_F(Level5Test, StoppingOnTheStopPopUpLeavesTheTailOverThePadAndRSaysKeepHolding) {
    Play(5);
    GameObject* dumper = ActiveVehicle();
    ASSERT_NE(dumper, nullptr);
    const glm::vec3 rear = dumper->transform()->TransformPoint({0, 0, -1.8f});
    Route route{{rear.x, rear.z}};
    AppendLine(route, route.back(), {44.0f, 30.0f});
    AppendLine(route, route.back(), {28.0f, 44.0f});
    AppendLine(route, route.back(), {-20.0f, 44.0f});
    RouteDriver driver(Hud(), dumper, route);
    driver.rearAxle = -1.8f;
    driver.wheelbase = 4.0f;
    ASSERT_TRUE(RunUntil([&] { return Shown("CementStopMessage"); }, 90, [&] { driver.Drive(); }));
    const float speed = glm::length(dumper->GetComponent<Rigidbody>()->velocity());
    driver.Release();
    Hud()->AccelerationStop();
    Hud()->ApplyBreak();
    ASSERT_TRUE(RunUntil([&] { return glm::length(dumper->GetComponent<Rigidbody>()->velocity()) < 0.3f; }, 15));
    const float tail = dumper->transform()->TransformPoint({0, 0, -3.05f}).x;
    std::cout << "[ level 5 ] stopped from " << speed << " m/s with the bed's tail at x = " << tail << "\n";
    EXPECT_GT(tail, 7.5f) << "the pad's west edge is x = 7";
    EXPECT_LT(tail, 16.0f);

    const Text* notice = Obj("DriveNotice")->GetComponent<Text>();
    Input::PushKey(Key::R, true);
    StepSeconds(1);
    EXPECT_TRUE(Shown("DriveNotice"));
    EXPECT_TRUE(notice->text == DumperGauge::kTipLine || notice->text == DumperGauge::kBarShutLine) << notice->text;
    Input::PushKey(Key::R, false);
    StepSeconds(1.5);
    EXPECT_FALSE(Shown("DriveNotice")) << "the line goes with the key";
    EXPECT_EQ(GoalCounter::goal(), 16) << "the pad's count shows";
}

TEST_F(Level5Test, DrivingIntoTheWaterFailsTheLevelOnceHoweverOften) {
    Play(5);
    GameObject* dumper = ActiveVehicle();
    ASSERT_NE(dumper, nullptr);
    GameObject* pond = Obj("WaterEast");
    ASSERT_NE(pond, nullptr);
    const glm::vec3 c = pond->transform()->position();
    auto inPond = [&] {
        const glm::vec3 p = dumper->transform()->position();
        return std::abs(p.x - c.x) < 7.0f && std::abs(p.z - c.z) < 7.0f;
    };
    int entries = 0;
    bool was = false;
    auto watch = [&] {
        const bool now = inPond();
        entries += now && !was;
        was = now;
    };
    const glm::vec3 rear = dumper->transform()->TransformPoint({0, 0, -1.8f});
    Route route{{rear.x, rear.z}};
    AppendLine(route, route.back(), {c.x, c.z + 25.0f});
    AppendLine(route, route.back(), {c.x, c.z - 12.0f});
    RouteDriver driver(Hud(), dumper, route);
    driver.rearAxle = -1.8f;
    driver.wheelbase = 4.0f;
    ASSERT_TRUE(RunUntil([&] { return driver.finished(); }, 60, [&] { driver.Drive(); watch(); }));
    driver.Release();
    Hud()->RemoveBreak();
    Hud()->ReverseStart();
    RunUntil([] { return false; }, 8, watch);
    Hud()->ReverseStop();
    Hud()->AccelerationStart();
    RunUntil([] { return false; }, 5, watch);
    Hud()->AccelerationStop();
    EXPECT_GE(entries, 2);
    EXPECT_TRUE(Shown("FailPanel"));
    EXPECT_EQ(std::count(analytics->texts.begin(), analytics->texts.end(), "Level Progression:Level 5 Failed:0"), 1);
    EXPECT_EQ(std::count(ads->calls.begin(), ads->calls.end(), "interstitial 4"), 1);
}

} // namespace
} // namespace gb::test
