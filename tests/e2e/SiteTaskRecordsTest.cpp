// Which record a load of "GamePlay" plays: a story level never shows a site task's group or
// machine, a site task never sets up a story level, and a task's win leads on to the next
// task and, after the last, back to the template selection.
#include "e2e/GameplayWorld.h"

#include "scripts/menus/SceneCall.h"
#include "scripts/state/GameController.h"
#include "scripts/state/LevelManager.h"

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
        EXPECT_FALSE(Shown("Scoopexcavator")) << task;
    }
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

} // namespace
} // namespace gb::test
