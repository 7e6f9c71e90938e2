/*
 * Runs a level chooser in a scene built as JSON in memory and checks what it leaves in Prefs, in
 * the lock marks and in the current scene. Prefs carry a test's starting state into the component,
 * so they are written before load(), which builds the scene and runs one frame. The chooser's
 * handlers are then called directly, and a further Step() comes before the scene name is read.
 */
#include "menus/MenuWorld.h"

#include "platform/io/Prefs.h"
#include "platform/ui/Image.h"
#include "scripts/menus/UI_LevelManager_Templete1.h"

namespace gb::test {
namespace {

class TemplateChooser : public MenuWorld {
protected:
    void load() {
        // refs and pressed start as null; the first push_back turns a null json value into an
        // array.
        nlohmann::json levels = nlohmann::json::array(), refs, pressed;
        for (int i = 0; i < 10; ++i) {
            const std::string n = std::to_string(i);
            levels.push_back({{"id", "l" + n}, {"name", "Level" + n}, {"components", {{{"type", "Image"}}}},
                              {"children", {{{"name", "Lock" + n}}}}});
            refs.push_back("#l" + n);
            pressed.push_back("pressed" + n);
        }
        nlohmann::json objects = {
            {{"name", "Game play Sound"}, {"components", {{{"type", "SoundManager"}}}}},
            {{"id", "panel"}, {"name", "LockedPanel"}, {"active", false}},
            {{"name", "Levels"}, {"children", levels}},
            {{"name", "Chooser"},
             {"components", {{{"type", "UI_LevelManager_Templete1"}, {"lockedPanel", "#panel"},
                              {"levelNumbers", refs}, {"PressedImages", pressed}}}}}};
        LoadAt(nlohmann::json{{"name", "LevelTemplate"}, {"objects", objects}}.dump(), 7);
        Step();
    }
    // Looked up by name on every call, so no pointer is kept from an earlier load(); load() must
    // have run first.
    UI_LevelManager_Templete1* chooser() { return GameObject::Find("Chooser")->GetComponent<UI_LevelManager_Templete1>(); }
    Image* level(int i) { return GameObject::Find("Level" + std::to_string(i))->GetComponent<Image>(); }
    int locksShown() {
        int n = 0;
        for (int i = 0; i < 10; ++i) n += shown("Lock" + std::to_string(i));
        return n;
    }
};

TEST_F(TemplateChooser, HidesTheLockMarksOfUnlockedLevels) {
    struct Case { int levelNo; int unlocked; int locksShown; int levelNoAfter; };   // 0: missing
    // With nothing stored, one level counts as unlocked and 9 of 10 locks stay. {2, 3} hides
    // three, {5, 3} with LevelNo above the unlocked count hides none, and 11 covers all ten
    // levels.
    for (const Case c : {Case{0, 0, 9, 1}, Case{2, 3, 7, 2}, Case{5, 3, 10, 5}, Case{11, 11, 0, 11}}) {
        SCOPED_TRACE("LevelNo " + std::to_string(c.levelNo) + ", UnLockedLevels " + std::to_string(c.unlocked));
        Prefs::DeleteAll();
        if (c.levelNo) Prefs::SetInt("LevelNo", c.levelNo);
        if (c.unlocked) Prefs::SetInt("UnLockedLevels", c.unlocked);
        load();
        EXPECT_EQ(locksShown(), c.locksShown);
        EXPECT_EQ(Prefs::GetInt("LevelNo"), c.levelNoAfter);
        EXPECT_EQ(Prefs::GetInt("UnLockedLevels"), std::max(c.unlocked, 1));
    }
}

TEST_F(TemplateChooser, ALockedChoiceShowsThePanelAndChangesNothing) {
    Prefs::SetInt("LevelNo", 2);
    Prefs::SetInt("UnLockedLevels", 3);
    load();
    // Indices start at 0, level numbers at 1: index 3 is level 4, one past the three unlocked.
    chooser()->GetlevelSetImage(level(3));
    EXPECT_TRUE(shown("LockedPanel"));
    EXPECT_EQ(Prefs::GetInt("LevelNo"), 2);
    EXPECT_EQ(level(3)->sprite, "");
    chooser()->OnOK();
    EXPECT_FALSE(shown("LockedPanel"));
    // A scene load, had the choice asked for one, would show after this frame.
    Step();
    EXPECT_EQ(sceneName(), "LevelTemplate");
}

TEST_F(TemplateChooser, AnUnlockedChoiceStoresItAndLoadsBuildIndexTwo) {
    Prefs::SetInt("UnLockedLevels", 3);
    load();
    chooser()->GetlevelSetImage(level(2));
    EXPECT_EQ(level(2)->sprite, "pressed2");
    EXPECT_EQ(Prefs::GetInt("LevelNo"), 3);
    Step();
    EXPECT_EQ(sceneName(), kBuild[2]);
}

TEST_F(TemplateChooser, PlayStartsTheNewestOpenTask) {
    struct Case { int levelNo; int unlocked; int started; };
    // The expected level follows the unlocked count rather than LevelNo, so {4, 2} starts 2, while
    // a count of 11 starts 5.
    for (const Case c : {Case{1, 1, 1}, Case{3, 3, 3}, Case{11, 11, 5}, Case{4, 2, 2}}) {
        SCOPED_TRACE("LevelNo " + std::to_string(c.levelNo) + ", UnLockedLevels " + std::to_string(c.unlocked));
        Prefs::DeleteAll();
        Prefs::SetInt("LevelNo", c.levelNo);
        Prefs::SetInt("UnLockedLevels", c.unlocked);
        load();
        chooser()->OnPlay();
        EXPECT_EQ(Prefs::GetInt("LevelNo"), c.started);
        Step();
        EXPECT_EQ(sceneName(), kBuild[2]);
    }
}

TEST_F(TemplateChooser, BackGoesToBuildIndexZero) {
    load();
    chooser()->OnBack();
    Step();
    EXPECT_EQ(sceneName(), kBuild[0]);
}

} // namespace
} // namespace gb::test
