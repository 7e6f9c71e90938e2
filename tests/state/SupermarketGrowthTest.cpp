/*
 * Checks which building stages of a site scene are switched on for a given story progress. The
 * table-driven test stores the progress, names the level being played, loads a small inline scene
 * whose growth component lists the stages, runs a frame and compares which objects are active. The
 * other test plays the level outcome sequence twice and reads the number of finished levels after
 * each run. Progress reaches the scripts through Prefs and the Gameconstant statics, so these are
 * set before the scene loads or the sequence starts.
 */
#include "state/SpineWorld.h"

#include "platform/io/Prefs.h"
#include "scripts/GameKeys.h"
#include "scripts/state/Gameconstant.h"
#include "scripts/state/LevelOutcome.h"
#include "scripts/state/SupermarketGrowth.h"

#include <cctype>

namespace gb::test {
namespace {

// Stages as the site holds them: a plot covered by level 3's slab, then one stage per level.
constexpr const char* kSite = R"({"name": "GamePlay", "objects": [
  {"id": "plot", "name": "Plot"},
  {"id": "pits", "name": "Pits", "active": false},
  {"id": "pillars", "name": "Pillars", "active": false},
  {"id": "stock", "name": "Stock", "active": false},
  {"name": "Growth", "components": [{"type": "SupermarketGrowth",
    "stages": ["#plot", "#pits", "#pillars", "#stock"],
    "builtBy": [0, 3, 4, 10], "coveredBy": [3, 8]}]}
]})";

struct Case {
    const char* what;
    int levelno;        // stored "levelno"; -1: none
    bool storyWon;      // level 10's win kept
    int playing;        // story level played; 0: a site task
    bool plot, pits, pillars, stock;
};

// A stage shows from its builtBy level until its coveredBy level, counting the levels finished
// before the one played. With 6 stored, five are finished, but a replay of level 3 counts two: the
// plot is still bare and the pits, built by 3, stay hidden. A replay of level 4 counts three,
// which covers the plot and shows the pits.
constexpr Case kCases[] = {
    {"fresh install", -1, false, 1, true, false, false, false},
    {"level 3 finished, level 4 played", 4, false, 4, false, true, false, false},
    {"replay of level 3 meets the site before it", 6, false, 3, true, false, false, false},
    {"replay of level 4 keeps its own pillars away", 6, false, 4, false, true, false, false},
    {"level 9 played after 8: the pits are built over", 9, false, 9, false, false, true, false},
    {"site task shows all finished", 9, false, 0, false, false, true, false},
    {"level 10 won", 10, true, 0, false, false, true, true},
    {"a stored record past ten has every level finished", 99, false, 0, false, false, true, true},
};

class SupermarketGrowthCases : public SpineWorld, public ::testing::WithParamInterface<Case> {};
using SupermarketGrowthTest = SpineWorld;

TEST_P(SupermarketGrowthCases, ShowsWhatFinishedLevelsBuilt) {
    const Case& c = GetParam();
    // A levelno of -1 leaves the key unwritten, which is not the same as storing a zero.
    if (c.levelno >= 0) Prefs::SetInt(keys::pref::StoryLevels, c.levelno);
    if (c.storyWon) Prefs::SetInt(keys::pref::StoryComplete, 1);
    Gameconstant::siteTask = c.playing == 0;
    Gameconstant::selectedlevel = c.playing;
    LoadInline(kSite);
    Step();
    const auto shown = [this](const char* name) {
        bool active = false;
        // A name that matches nothing reads as inactive, so a renamed stage would still pass where
        // false is expected.
        scene().ForEachObject([&](GameObject* g) { if (g->name == name) active = g->activeSelf(); });
        return active;
    };
    EXPECT_EQ(shown("Plot"), c.plot);
    EXPECT_EQ(shown("Pits"), c.pits);
    EXPECT_EQ(shown("Pillars"), c.pillars);
    EXPECT_EQ(shown("Stock"), c.stock);
}

INSTANTIATE_TEST_SUITE_P(Progress, SupermarketGrowthCases, ::testing::ValuesIn(kCases),
                         [](const auto& info) {
                             // GoogleTest accepts only letters, digits and underscores in these
                             // names, and they must be unique within the suite.
                             std::string n = info.param.what;
                             for (char& ch : n)
                                 if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                             return n;
                         });

// Level 10's win reaches the growth through the fork lifter's sequence, which keeps "levelno".
TEST_F(SupermarketGrowthTest, LevelTenWinIsKeptUnderItsOwnKey) {
    struct Host : Component {};
    Host* host = Create("host")->AddComponent<Host>();
    Prefs::SetInt(keys::pref::StoryLevels, 10);
    Gameconstant::selectedlevel = 9;
    host->StartCoroutine(LevelOutcome::Run(LevelOutcome::Of("ForkLifter.Complete"), {}));
    StepSeconds(3);
    EXPECT_EQ(SupermarketGrowth::FinishedLevels(), 9);

    // A stored 10 stands for nine finished levels. Winning level 10 leaves it at 10, so the tenth
    // has to be counted from another record.
    Gameconstant::selectedlevel = 10;
    host->StartCoroutine(LevelOutcome::Run(LevelOutcome::Of("ForkLifter.Complete"), {}));
    StepSeconds(3);
    EXPECT_EQ(Prefs::GetInt(keys::pref::StoryLevels), 10);
    EXPECT_EQ(SupermarketGrowth::FinishedLevels(), 10);
}

} // namespace
} // namespace gb::test
