// The road roller's levels played to their end on the real gameplay scene.
#include "e2e/GameplayWorld.h"

#include "scripts/autopilot/Pilot.h"
#include "scripts/autopilot/RouteDriver.h"

#include "platform/ui/Text.h"
#include "scripts/machines/lifting/RepairRoad.h"
#include "scripts/menus/AdsManager.h"
#include "scripts/state/GoalCounter.h"
#include "scripts/state/StartNotice.h"

#include <iostream>

namespace gb::test {
namespace {

// Plays the roller's levels 2 and 8 to a win with their own pilots, and loses level 2 on purpose
// by steering into the pond. The patches still lying in the scene are found by tag, and their
// number must equal the goal before the drive starts. From then on the RepairRoad component on the
// roller tells how far the work has come, while the panels, reports and saved level number confirm
// the outcome.
std::vector<glm::vec2> Remaining(const char* tag) {
    std::vector<glm::vec2> out;
    for (GameObject* g : GameObject::FindGameObjectsWithTag(tag)) {
        const glm::vec3 p = g->transform()->position();
        out.emplace_back(p.x, p.z);
    }
    return out;
}

// `tag` finds the level's patches in the scene and `goal` is how many there must be: 22 for level
// 2 and 104 for level 8.
struct RollerLevel {
    int level;
    const char* tag;
    int goal;
};

void PrintTo(const RollerLevel& l, std::ostream* os) { *os << "level " << l.level; }

class RollerLevelTest : public GameplayWorld, public ::testing::WithParamInterface<RollerLevel> {};

// The level's own pilot, as --autopilot plays it: every patch rolled, a missed one driven for again.
TEST_P(RollerLevelTest, TheAutopilotRollsEveryPatchAndWinsTheLevel) {
    const RollerLevel L = GetParam();
    Prefs::SetInt("levelno", L.level);
    Play(L.level);
    GameObject* roller = ActiveVehicle();
    ASSERT_NE(roller, nullptr);
    ASSERT_EQ(static_cast<int>(Remaining(L.tag).size()), L.goal);
    auto* road = roller->GetComponent<RepairRoad>();
    // The two pieces wrap the count, so level 2 must go from "0 / 22" to "22 / 22" after the
    // label.
    const std::string label = std::string(RepairRoad::goalLabel()) + " ", goal = " / " + std::to_string(L.goal);
    EXPECT_TRUE(Shown("ProgressPanel"));
    EXPECT_EQ(GoalCounter::Shown(), label + "0" + goal);

    const double start = Time::time;
    auto pilot = MakeLevelPilot(L.level);
    ASSERT_NE(pilot, nullptr);
    // started() serves as the sign that the last patch is done; the result panel may follow up to
    // 3 seconds later, hence the second wait below.
    const bool won = RunUntil([&] { return road->started(); }, 600, [&] { pilot->Drive(); });
    ASSERT_TRUE(won) << road->count << " of " << L.goal << " rolled";
    const double took = Time::time - start;
    std::cout << "[ level " << L.level << " ] won after " << took << " s of simulated time\n";
    RecordProperty("simulated_seconds", std::to_string(took));

    ASSERT_TRUE(RunUntil([&] { return Shown("CompletePanel"); }, 3));
    EXPECT_EQ(road->count, L.goal);
    EXPECT_EQ(GoalCounter::Shown(), label + std::to_string(L.goal) + goal);
    EXPECT_FALSE(roller->activeSelf());
    EXPECT_FALSE(Shown("Game play Sound"));
    // The saved number was set to the level itself before Play, so a win moves it on by one, from
    // 2 to 3 or from 8 to 9.
    EXPECT_EQ(Prefs::GetInt("levelno"), L.level + 1);
    const std::string n = std::to_string(L.level);
    EXPECT_TRUE(Reported("LogScreen:Gameplay Level " + n + " Complete Screen"));
    EXPECT_TRUE(Reported("Level Progression:Level " + n + " Successful:0"));
    EXPECT_TRUE(Requested("interstitial 3"));
    EXPECT_TRUE(AddCalled);

    Prefs::Reload();   // as the next start of the game reads it
    EXPECT_EQ(Prefs::GetInt("levelno"), L.level + 1);
}

INSTANTIATE_TEST_SUITE_P(Roller, RollerLevelTest,
                         ::testing::Values(RollerLevel{2, "repair", 22}, RollerLevel{8, "paint", 104}),
                         [](const auto& info) { return "Level" + std::to_string(info.param.level); });

// The painting level's objective is the game's own words; the notice line says what to do.
TEST_F(GameplayWorld, ThePaintingLevelStartsByTellingWhatTheRollerDoes) {
    Prefs::SetInt("levelno", 8);
    Play(8);
    ASSERT_TRUE(RunUntil([&] { return Shown("DriveNotice"); }, 2));
    // Compared with the component's own line and not a literal, so rewording the notice does not
    // break the test.
    EXPECT_EQ(Obj("DriveNotice")->GetComponent<Text>()->text, Obj("StartNotice")->GetComponent<StartNotice>()->line);
}

TEST_F(GameplayWorld, DrivingIntoTheWaterFailsTheLevel) {
    Prefs::SetInt("levelno", 2);
    Play(2);
    GameObject* roller = ActiveVehicle();
    const glm::vec3 pond = Obj("WaterWest")->transform()->position();
    const glm::vec3 rear = roller->transform()->TransformPoint({0, 0, -1.3f});
    Route route{{rear.x, rear.z}};
    // Goes 6 units along z first, then straight for the middle of the pond, so the water is met
    // before the route runs out.
    AppendLine(route, route.back(), {rear.x, rear.z + 6});
    AppendLine(route, route.back(), {pond.x, pond.z});
    RouteDriver pilot(Hud(), roller, route);
    ASSERT_TRUE(RunUntil([&] { return Shown("FailPanel"); }, 120, [&] { pilot.Drive(); }));
    EXPECT_TRUE(Reported("LogScreen:Gameplay Level 2 Failed Screen"));
    EXPECT_TRUE(Reported("Level Progression:Level 2 Failed:0"));
    // A loss requests interstitial 4, where a win requests 3.
    EXPECT_TRUE(Requested("interstitial 4"));
    EXPECT_FALSE(Shown("Game play Sound"));
    EXPECT_FALSE(Shown("CompletePanel"));
    // Failing must not unlock anything: the number stays at the 2 set before Play.
    EXPECT_EQ(Prefs::GetInt("levelno"), 2);
}

} // namespace
} // namespace gb::test
