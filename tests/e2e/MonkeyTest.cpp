// Random play of every level, one ctest case each: nothing crashes, no sanitizer speaks up,
// no warning is printed, and the preferences file is whole at the end. bench_soak runs the
// same monkey for an hour of play per level.
#include "anim/WarningLog.h"
#include "e2e/GameplayWorld.h"
#include "e2e/Monkey.h"

#include <fstream>

namespace gb::test {
namespace {

constexpr double kSimulatedSeconds = 90.0;

// Warnings the monkey meets that belong to unfinished work elsewhere; each goes when mended.
bool Known(const std::string& line) {
    for (const char* known : {"CameraController: no \"CamerasPos\" of an active vehicle",
                              "ObjectivePanel: cannot play an animation on an inactive object"})
        if (line == known) return true;
    return false;
}

class MonkeyRun : public GameplayWorld, public ::testing::WithParamInterface<int> {};

TEST_P(MonkeyRun, LeavesTheGameWholeAndSaysNothing) {
    const int level = GetParam();
    Prefs::SetInt("levelno", 9);
    WarningLog log;
    Play(level);
    Monkey monkey(20240611u + static_cast<unsigned>(level), {level});
    RunUntil([] { return false; }, kSimulatedSeconds, [&] { monkey.Act(); });
    EXPECT_GT(monkey.turns(), 20);
    for (const auto& line : log.lines())
        if (!Known(line)) ADD_FAILURE() << "warning: " << line;

    ASSERT_TRUE(Prefs::Save());
    std::ifstream in(Prefs::File());
    ASSERT_TRUE(in) << Prefs::File();
    ASSERT_FALSE(nlohmann::json::parse(in, nullptr, false, true).is_discarded());
    Prefs::Reload();
    EXPECT_GE(Prefs::GetInt("levelno"), 9);
}

INSTANTIATE_TEST_SUITE_P(Levels, MonkeyRun, ::testing::Range(1, 11),
                         [](const auto& info) { return "Level" + std::to_string(info.param); });

// Random play of each site task: the same promises.
class TaskMonkeyRun : public GameplayWorld, public ::testing::WithParamInterface<int> {};

TEST_P(TaskMonkeyRun, LeavesTheGameWholeAndSaysNothing) {
    const int task = GetParam();
    Prefs::SetInt("UnLockedLevels", 5);
    WarningLog log;
    PlayTask(task);
    Monkey monkey(20261224u + static_cast<unsigned>(task), {task}, Monkey::Record::SiteTask);
    RunUntil([] { return false; }, kSimulatedSeconds, [&] { monkey.Act(); });
    EXPECT_GT(monkey.turns(), 20);
    for (const auto& line : log.lines())
        if (!Known(line)) ADD_FAILURE() << "warning: " << line;
    ASSERT_TRUE(Prefs::Save());
    std::ifstream in(Prefs::File());
    ASSERT_TRUE(in) << Prefs::File();
    EXPECT_FALSE(nlohmann::json::parse(in, nullptr, false, true).is_discarded());
}

INSTANTIATE_TEST_SUITE_P(Tasks, TaskMonkeyRun, ::testing::Range(1, 6),
                         [](const auto& info) { return "Task" + std::to_string(info.param); });

// Levels 1 and 5 from a fresh install: the prologue, the loader, the dumper and their levers.
TEST_F(GameplayWorld, AMonkeyOnTheLoaderAndDumperLevelsLeavesTheGameWhole) {
    Prefs::SetInt("levelno", 5);
    Play(1);
    Monkey monkey(20261224u, {1, 5});
    RunUntil([] { return false; }, kSimulatedSeconds, [&] { monkey.Act(); });
    EXPECT_GT(monkey.turns(), 100);

    ASSERT_TRUE(Prefs::Save());
    std::ifstream in(Prefs::File());
    ASSERT_TRUE(in) << Prefs::File();
    const auto doc = nlohmann::json::parse(in, nullptr, false, true);
    ASSERT_FALSE(doc.is_discarded());
    Prefs::Reload();
    EXPECT_GE(Prefs::GetInt("levelno"), 5);
}

} // namespace
} // namespace gb::test
