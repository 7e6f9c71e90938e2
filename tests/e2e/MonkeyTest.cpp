// Random play of every level and site task, one ctest case each: nothing crashes, no sanitizer speaks up,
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

// A story level or a site task, with the unlocked progress it starts from (which the run must keep).
struct Course {
    Monkey::Record record;
    int number;
    const char* progressKey;
    int progress;
    unsigned seed;
};

void PrintTo(const Course& c, std::ostream* os) { *os << (c.record == Monkey::Record::Story ? "level " : "task ") << c.number; }

std::vector<Course> Courses() {
    std::vector<Course> all;
    for (int level = 1; level <= 10; ++level)
        all.push_back({Monkey::Record::Story, level, "levelno", 9, 20240611u + static_cast<unsigned>(level)});
    for (int task = 1; task <= 5; ++task)
        all.push_back({Monkey::Record::SiteTask, task, "UnLockedLevels", 5, 20261224u + static_cast<unsigned>(task)});
    return all;
}

class MonkeyRun : public GameplayWorld, public ::testing::WithParamInterface<Course> {};

TEST_P(MonkeyRun, LeavesTheGameWholeAndSaysNothing) {
    const Course c = GetParam();
    Prefs::SetInt(c.progressKey, c.progress);
    WarningLog log;
    if (c.record == Monkey::Record::Story) Play(c.number);
    else PlayTask(c.number);
    Monkey monkey(c.seed, {c.number}, c.record);
    RunUntil([] { return false; }, kSimulatedSeconds, [&] { monkey.Act(); });
    EXPECT_GT(monkey.turns(), 20);
    for (const auto& line : log.lines())
        if (!Known(line)) ADD_FAILURE() << "warning: " << line;

    ASSERT_TRUE(Prefs::Save());
    std::ifstream in(Prefs::File());
    ASSERT_TRUE(in) << Prefs::File();
    ASSERT_FALSE(nlohmann::json::parse(in, nullptr, false, true).is_discarded());
    Prefs::Reload();
    EXPECT_GE(Prefs::GetInt(c.progressKey), c.progress);
}

INSTANTIATE_TEST_SUITE_P(Courses, MonkeyRun, ::testing::ValuesIn(Courses()), [](const auto& info) {
    return (info.param.record == Monkey::Record::Story ? "Level" : "Task") + std::to_string(info.param.number);
});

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
