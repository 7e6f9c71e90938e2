/*
 * Builds a selection screen of ten level buttons and checks which of them open, glow and carry the
 * highlight. The stored level number and the chosen level go in before the scene is loaded, and
 * the script's effect is read from the objects after one Step. Object names count from 0 and
 * levels from 1, so the object Level3 stands for level 4.
 */
#include "menus/MenuWorld.h"

#include "platform/io/Prefs.h"
#include "platform/ui/Button.h"
#include "scripts/menus/LevelSelecScript.h"
#include "scripts/state/Gameconstant.h"

#include <climits>

namespace gb::test {
namespace {

class LevelSelecScriptTest : public MenuWorld {
protected:
    // Makes a new scene on every call, so one test can load it again with other stored values. The
    // script gets its lists through the "#id" references, and their order decides which button
    // belongs to which level.
    void load() {
        nlohmann::json objects = nlohmann::json::array();
        nlohmann::json glows, highlights, buttons;
        for (int i = 0; i < 10; ++i) {
            const std::string n = std::to_string(i);
            objects.push_back({{"id", "b" + n}, {"name", "Level" + n}, {"components", {{{"type", "Button"}}}}});
            objects.push_back({{"id", "g" + n}, {"name", "Glow" + n}});
            // Only the first highlight starts active, so a highlight on another level has to come
            // from the script.
            objects.push_back({{"id", "h" + n}, {"name", "Highlight" + n}, {"active", i == 0}});
            buttons.push_back("#b" + n);
            glows.push_back("#g" + n);
            highlights.push_back("#h" + n);
        }
        objects.push_back({{"name", "Selection"},
                           {"components", {{{"type", "LevelSelecScript"}, {"glowImages", glows},
                                            {"highlightImages", highlights}, {"lockImages", buttons}}}}});
        // Index 4 is where the test build list has levelSelection.
        LoadAt(nlohmann::json{{"name", "levelSelection"}, {"objects", objects}}.dump(), 4);
        Step();
    }
    bool open(int i) { return GameObject::Find("Level" + std::to_string(i))->GetComponent<Button>()->interactable; }
    LevelSelecScript* selection() { return GameObject::Find("Selection")->GetComponent<LevelSelecScript>(); }
};

TEST_F(LevelSelecScriptTest, OpensStoredLevelsAndKeepsTheGlowOnTheNewest) {
    // For levelno 10 the row reads 10, 9: all ten buttons open, glows 0 to 8 are hidden and glow 9
    // stays on the newest level. For 11 that last glow goes too. Glows above the newest level are
    // left on, so levelno 1 hides none.
    struct Case { int levelno; int open; int glowsHidden; };   // levelno -1: missing
    // Any number above ten opens all ten; one below 0 is damage and opens level 1 only.
    for (const Case c : {Case{-1, 1, 0}, Case{1, 1, 0}, Case{10, 10, 9}, Case{11, 10, 10}, Case{12, 10, 10},
                         Case{INT_MAX, 10, 10}, Case{-5, 1, 0}, Case{INT_MIN, 1, 0}}) {
        SCOPED_TRACE("levelno " + std::to_string(c.levelno));
        // Clears what the previous case stored; otherwise the missing case would find an old
        // number.
        Prefs::DeleteAll();
        if (c.levelno != -1) Prefs::SetInt("levelno", c.levelno);
        // A stopped clock, as a paused game would leave it, shows that the screen sets it running
        // again.
        Time::timeScale = 0.0f;
        load();
        // A missing number is written back as 1, while damaged or too large numbers stay in
        // storage as they were and are limited only in their effect.
        EXPECT_EQ(Prefs::GetInt("levelno"), c.levelno == -1 ? 1 : c.levelno);
        EXPECT_EQ(Time::timeScale, 1.0f);
        for (int i = 0; i < 10; ++i) {
            EXPECT_EQ(open(i), i < c.open) << "button " << i;
            EXPECT_EQ(shown("Glow" + std::to_string(i)), i >= c.glowsHidden) << "glow " << i;
        }
        EXPECT_TRUE(shown("Highlight0"));
        EXPECT_EQ(Gameconstant::selectedlevel, 1);
    }
}

TEST_F(LevelSelecScriptTest, TheHighlightShowsTheLevelPlayStartsBeforeAnyTap) {
    Prefs::SetInt("levelno", 4);
    Gameconstant::ChooseStoryLevel(3);
    load();
    for (int i = 0; i < 10; ++i) EXPECT_EQ(shown("Highlight" + std::to_string(i)), i == 2) << "highlight " << i;
    // With levelno 4 the object Level3 is the newest open level and Level4 the first locked one,
    // so the pair tests both sides of the border.
    EXPECT_FALSE(GameObject::Find("Level3")->GetComponent<Button>()->focusWhenOff);
    EXPECT_TRUE(GameObject::Find("Level4")->GetComponent<Button>()->focusWhenOff);   // keys reach it to say why
}

TEST_F(LevelSelecScriptTest, TappingALevelSelectsAndHighlightsIt) {
    Prefs::SetInt("levelno", 10);
    load();
    // All ten buttons start enlarged, so the test can see that a tap sets the others back to 1 and
    // leaves the tapped one alone.
    for (int i = 0; i < 10; ++i) GameObject::Find("Level" + std::to_string(i))->transform()->setLocalScale(glm::vec3(1.2f));
    selection()->hookLevelSelected(10);
    EXPECT_EQ(Gameconstant::selectedlevel, 10);
    for (int i = 0; i < 10; ++i) {
        const float scale = GameObject::Find("Level" + std::to_string(i))->transform()->localScale().x;
        EXPECT_FLOAT_EQ(scale, i < 9 ? 1.0f : 1.2f) << "button " << i;
        EXPECT_EQ(shown("Highlight" + std::to_string(i)), i == 9) << "highlight " << i;
    }
    // Level 11 does not exist; the tap is ignored and both the choice and the highlight stay at
    // 10.
    selection()->hookLevelSelected(11);
    EXPECT_EQ(Gameconstant::selectedlevel, 10);
    EXPECT_TRUE(shown("Highlight9"));
}

// The argument is the level number itself and not a position in the list, so 3 arrives as level 3.
// The script has no image lists here and still has to accept the choice.
TEST_F(LevelSelecScriptTest, ALevelButtonPassesItsNumberThroughItsBinding) {
    LoadAt(R"({ "name": "levelSelection", "objects": [
        { "id": "sel", "name": "Selection", "components": [ { "type": "LevelSelecScript" } ] },
        { "name": "Level3", "components": [ { "type": "Button", "onClick": [
            { "target": "#sel", "component": "LevelSelecScript", "method": "hookLevelSelected", "argument": 3 } ] } ] } ] })", 4);
    Step();
    InvokeAll(GameObject::Find("Level3")->GetComponent<Button>()->onClick.bindings);
    EXPECT_EQ(Gameconstant::selectedlevel, 3);
}

} // namespace
} // namespace gb::test
