// Random play of the roller levels: nothing crashes, no sanitizer speaks up, and the
// preferences file is whole at the end. bench_levels runs the same monkey for longer.
#include "e2e/GameplayWorld.h"
#include "e2e/Monkey.h"

#include <fstream>

namespace gb::test {
namespace {

constexpr double kSimulatedSeconds = 90.0;

TEST_F(GameplayWorld, AMonkeyOnTheRollerLevelsLeavesTheGameWhole) {
    Prefs::SetInt("levelno", 9);
    Play(2);
    Monkey monkey(20240611u, {2, 8});
    RunUntil([] { return false; }, kSimulatedSeconds, [&] { monkey.Act(); });
    EXPECT_GT(monkey.turns(), 100);

    std::ifstream in(Prefs::File());
    ASSERT_TRUE(in) << Prefs::File();
    const auto doc = nlohmann::json::parse(in, nullptr, false, true);
    ASSERT_FALSE(doc.is_discarded());
    Prefs::Reload();
    EXPECT_GE(Prefs::GetInt("levelno"), 9);
}

// Levels 1 and 5 from a fresh install: the prologue, the loader, the dumper and their levers.
TEST_F(GameplayWorld, AMonkeyOnTheLoaderAndDumperLevelsLeavesTheGameWhole) {
    Prefs::SetInt("levelno", 5);
    Play(1);
    Monkey monkey(20261224u, {1, 5});
    RunUntil([] { return false; }, kSimulatedSeconds, [&] { monkey.Act(); });
    EXPECT_GT(monkey.turns(), 100);

    std::ifstream in(Prefs::File());
    ASSERT_TRUE(in) << Prefs::File();
    const auto doc = nlohmann::json::parse(in, nullptr, false, true);
    ASSERT_FALSE(doc.is_discarded());
    Prefs::Reload();
    EXPECT_GE(Prefs::GetInt("levelno"), 5);
}

} // namespace
} // namespace gb::test
