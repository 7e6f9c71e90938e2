// Random play of the crane levels (the monkey presses what a finger can reach, the crane
// levers among them): nothing crashes, no sanitizer speaks up, the preferences stay whole.
#include "e2e/GameplayWorld.h"
#include "e2e/Monkey.h"

#include <fstream>

namespace gb::test {
namespace {

constexpr double kSimulatedSeconds = 90.0;

class CraneMonkey : public GameplayWorld {};

TEST_F(CraneMonkey, OnTheCraneLevelsLeavesTheGameWhole) {
    Prefs::SetInt("levelno", 10);
    Play(4);
    Monkey monkey(20261224u, {4, 7, 9});
    RunUntil([] { return false; }, kSimulatedSeconds, [&] { monkey.Act(); });
    EXPECT_GT(monkey.turns(), 100);
    ASSERT_TRUE(Prefs::Save());
    std::ifstream in(Prefs::File());
    ASSERT_TRUE(in) << Prefs::File();
    EXPECT_FALSE(nlohmann::json::parse(in, nullptr, false, true).is_discarded());
}

} // namespace
} // namespace gb::test
