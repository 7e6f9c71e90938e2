// The gameplay scene's own stages: which of them a level meets on a finished story.
#include "e2e/GameplayWorld.h"

#include "platform/io/Prefs.h"
#include "scripts/GameKeys.h"

namespace gb::test {
namespace {

// Plays level 4 and then level 10 with the story marked finished, checking after each load which
// stages show against one table.
class SiteGrowth : public GameplayWorld {};

TEST_F(SiteGrowth, ALevelMeetsWhatTheLevelsBeforeItBuilt) {
    Prefs::SetInt(keys::pref::StoryLevels, 10);
    Prefs::SetInt(keys::pref::StoryComplete, 1);
    struct Stage {
        const char* name;
        bool inLevel4, inLevel10;
    };
    // FoundationPits must show in level 4 and be gone by level 10; Plot and StockedShelves must
    // show in neither, even with the story complete.
    const Stage stages[] = {
        {"Plot", false, false},           {"FoundationPits", true, false}, {"Pillars", false, true},
        {"Walls", false, true},           {"Shelves", false, true},        {"PaintedParking", false, true},
        {"Ceiling", false, true},         {"StockedShelves", false, false},
    };
    Play(4);
    // EXPECT lets the loop go on after a mismatch, so one run names every wrong stage.
    for (const Stage& s : stages) EXPECT_EQ(Shown(s.name), s.inLevel4) << s.name << " in level 4";
    Play(10);
    for (const Stage& s : stages) EXPECT_EQ(Shown(s.name), s.inLevel10) << s.name << " in level 10";
}

} // namespace
} // namespace gb::test
