// Level 5 played on the real gameplay scene: the dumper's load driven to the pad and tipped.
#include "e2e/GameplayWorld.h"

#include "scripts/autopilot/Pilot.h"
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

} // namespace
} // namespace gb::test
