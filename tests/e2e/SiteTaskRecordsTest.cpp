// Which record a load of "GamePlay" plays: a story level never shows a site task's group or
// machine, a site task never sets up a story level, and a task's win leads on to the next
// task and, after the last, back to the template selection.
#include "e2e/GameplayWorld.h"

#include "scripts/menus/SceneCall.h"
#include "scripts/state/GameCompleteScript.h"
#include "scripts/state/GameController.h"
#include "scripts/state/LevelManager.h"
#include "scripts/state/SiteTask.h"

#include <algorithm>

namespace gb::test {
namespace {

class SiteTaskRecords : public GameplayWorld {
protected:
    bool anyTaskShown() {
        for (int i = 1; i <= Gameconstant::kSiteTasks; ++i)
            if (Shown("Task" + std::to_string(i))) return true;
        return false;
    }
};

TEST_F(SiteTaskRecords, AStoryLevelIgnoresTheTaskRecord) {
    Prefs::SetInt("LevelNo", 2);
    Prefs::SetInt("levelno", 3);
    Play(3);
    EXPECT_FALSE(anyTaskShown());
    ASSERT_NE(ActiveVehicle(), nullptr);
    EXPECT_EQ(ActiveVehicle()->name, "Scoopexcavator");
    EXPECT_EQ(LevelManager::levelnumber, 2);
}

TEST_F(SiteTaskRecords, ATaskShowsItsGroupAndNoStoryLevel) {
    for (int task = 1; task <= Gameconstant::kSiteTasks; ++task) {
        Gameconstant::ChooseStoryLevel(3);
        PlayTask(task);
        EXPECT_EQ(Gameconstant::selectedlevel, 0);
        for (int other = 1; other <= Gameconstant::kSiteTasks; ++other)
            EXPECT_EQ(Shown("Task" + std::to_string(other)), other == task) << "task " << task << ", group " << other;
        for (int level = 1; level <= 10; ++level) EXPECT_FALSE(Shown("Level" + std::to_string(level))) << level;
        // Level 3's excavator stays hidden unless the task itself uses it (tasks 1 and 5 end with it).
        const auto& used = Obj("Task" + std::to_string(task))->GetComponent<SiteTask>()->vehicles;
        const bool usesExcavator = std::find(used.begin(), used.end(), "Scoopexcavator") != used.end();
        EXPECT_EQ(Shown("Scoopexcavator"), usesExcavator) << task;
    }
}

// A task's reports name the task, not the story level 0 that a task leaves selected.
TEST_F(SiteTaskRecords, ATasksReportsNameTheTask) {
    PlayTask(2);
    EXPECT_TRUE(Reported("Level Progression:Task 2 Started:0"));
    EXPECT_FALSE(Reported("Level Progression:Level 0 Started:0"));
    Play(4);
    EXPECT_TRUE(Reported("Level Progression:Level 4 Started:0"));
}

TEST_F(SiteTaskRecords, AfterAWinNextPlaysTheNextTaskAndAfterTheLastTheTemplate) {
    const std::pair<int, const char*> cases[] = {{2, "GamePlay"}, {5, "GamePlay"}, {6, "LevelTemplate"}, {11, "LevelTemplate"}};
    for (const auto& [next, sceneName] : cases) {
        for (const bool panelButton : {true, false}) {
            PlayTask(1);
            Prefs::SetInt("LevelNo", next);
            if (panelButton) Obj("SceneCall")->GetComponent<SceneCall>()->LevelSelectioncallComplete();
            else Hud()->NextLevelBtnClicked();
            Step(2);
            EXPECT_EQ(scene().name, sceneName) << "LevelNo " << next << (panelButton ? ", panel button" : ", HUD");
        }
    }
}

// The win advanced "LevelNo"; the complete panel's restart moves it back first, so the task
// just won is played again (in a story level the record is left as it is).
TEST_F(SiteTaskRecords, RestartAfterAWinReplaysTheTaskJustWon) {
    PlayTask(3);
    Obj("GameCompleteScript")->GetComponent<GameCompleteScript>()->LevelComp();
    ASSERT_EQ(Prefs::GetInt("LevelNo"), 4);
    Tap(Obj("CompletePanel")->transform()->Find("Box/RestartButton")->gameObject());
    Step(2);
    EXPECT_EQ(Prefs::GetInt("LevelNo"), 3);
    EXPECT_TRUE(Shown("Task3"));
    Play(2);
    const int record = Prefs::GetInt("LevelNo");
    Obj("CompletePanel")->SetActive(true);
    Tap(Obj("CompletePanel")->transform()->Find("Box/RestartButton")->gameObject());
    Step(2);
    EXPECT_EQ(Prefs::GetInt("LevelNo"), record);
    EXPECT_EQ(Gameconstant::selectedlevel, 2);
}

} // namespace
} // namespace gb::test
