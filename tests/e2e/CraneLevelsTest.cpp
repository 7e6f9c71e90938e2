// The crane levels played to their end on the real gameplay scene, by the same pilots as
// --autopilot: three pick-ups and three placements, the ending cut-scene, the complete panel.
#include "e2e/GameplayWorld.h"

#include "scripts/autopilot/Pilot.h"
#include "scripts/machines/lifting/hookAttach.h"

#include <iostream>

namespace gb::test {
namespace {

struct CraneLevel {
    int level;
    const char* ending;       // the cut-scene object
    const char* placed[2];    // the loads shown after the first and second placement
};

std::ostream& operator<<(std::ostream& o, const CraneLevel& l) { return o << "level " << l.level; }

class CraneLevelTest : public GameplayWorld, public ::testing::WithParamInterface<CraneLevel> {};

TEST_P(CraneLevelTest, TheAutopilotPlacesThreeLoadsAndWinsTheLevel) {
    const CraneLevel L = GetParam();
    Prefs::SetInt("levelno", L.level);
    Play(L.level);
    auto pilot = MakeLevelPilot(L.level);
    ASSERT_NE(pilot, nullptr);
    const double start = Time::time;
    int placedSeen = 0;
    const bool ended = RunUntil([&] { return Shown(L.ending); }, 900, [&] {
        pilot->Drive();
        placedSeen = static_cast<int>(Shown(L.placed[0])) + static_cast<int>(Shown(L.placed[1]));
    });
    ASSERT_TRUE(ended) << hookAttach::count << " picked up, " << placedSeen << " placed";
    const double took = Time::time - start;
    std::cout << "[ level " << L.level << " ] ending after " << took << " s of simulated time\n";
    RecordProperty("simulated_seconds", std::to_string(took));
    EXPECT_EQ(hookAttach::count, 3);
    EXPECT_TRUE(Shown(L.placed[0]));
    EXPECT_TRUE(Shown(L.placed[1]));
    ASSERT_TRUE(RunUntil([&] { return Shown("CompletePanel"); }, 10, [&] { pilot->Drive(); }));
    EXPECT_EQ(Prefs::GetInt("levelno"), L.level + 1);
}

INSTANTIATE_TEST_SUITE_P(Cranes, CraneLevelTest,
                         ::testing::Values(CraneLevel{4, "LevelFourEnding", {"PlacedPillarOne", "PlacedPillarTwo"}},
                                           CraneLevel{7, "LevelSevenEnding", {"PlacedShelfOne", "PlacedShelfTwo"}},
                                           CraneLevel{9, "LevelNineEnding", {"PlacedRoofOne", "PlacedRoofTwo"}}),
                         [](const auto& info) { return "Level" + std::to_string(info.param.level); });

} // namespace
} // namespace gb::test
