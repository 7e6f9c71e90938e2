// A newcomer's way through the real menu scenes: consent, main menu, control choice,
// level selection and on to the gameplay scene, by clicks at the buttons' places.
#include "TestWorld.h"
#include "services/RecordingServices.h"

#include "platform/app/Platform.h"
#include "platform/app/SceneManager.h"
#include "platform/input/Input.h"
#include "platform/io/Prefs.h"
#include "platform/io/Settings.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Text.h"
#include "platform/io/Assets.h"
#include "platform/physics/Rigidbody.h"
#include "scripts/menus/Showroom.h"
#include "scripts/state/Gameconstant.h"

#include <chrono>
#include <thread>

namespace gb::test {
namespace {

// Walks the menu scenes with simulated clicks and keys, then checks the scene, panels, saved
// choices and ad calls that result. SetUp loads the build list and puts recorders in place of the
// ads, analytics and URL opener, so a test can read back what the menus asked of them. A test sets
// its prefs and screen size first, then calls start, then the input helpers, which look objects up
// in the current scene. Each helper steps the world itself, so its effect can be checked on
// return.
class MenuFlow : public TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        // Set before any test pushes input, because the world's steps handle the pushed clicks and
        // keys through this hook.
        world->onInput = RunInputPass;
        // An empty result means success. start depends on this list having been loaded.
        ASSERT_TRUE(SceneManager::LoadBuildList().empty());
        ads = &InstallRecordingAds();
        analytics = &InstallRecordingAnalytics();
        // Returns true as an opened link would, but only notes the address, so no browser starts
        // during the test.
        Platform::SetUrlOpener([this](const std::string& url) { opened.push_back(url); return true; });
    }
    void TearDown() override {
        // The screen size is shared static state that the layout tests change, so it is put back
        // before the next test.
        Screen::Reset();
        TestWorld::TearDown();
    }
    void start(const std::string& name) {
        // A fatal assertion in a helper leaves only the helper; the calling test goes on to its
        // next line.
        ASSERT_TRUE(SceneManager::LoadSceneNow(name).empty());
        Step();
    }
    // Presses and releases the left mouse button over the middle of an object's rectangle.
    void click(const std::string& name) {
        GameObject* g = GameObject::Find(name);
        ASSERT_NE(g, nullptr) << name << " is not shown in " << scene().name;
        // The point is taken once, before the press, so the release lands on the same spot even if
        // the press moves or hides the object.
        const glm::vec2 at = g->GetComponent<RectTransform>()->screenRect().center();
        Input::PushMouseButton(0, true, at);
        Step();
        Input::PushMouseButton(0, false, at);
        // One step for the release and one more for what it sets off; tests check the new scene's
        // name straight after a click.
        Step(2);
    }
    // Clicks the first point of a text where the named link lies.
    void clickLink(const std::string& textObject, const std::string& link) {
        auto* text = GameObject::Find(textObject)->GetComponent<Text>();
        const Rect r = text->gameObject()->GetComponent<RectTransform>()->screenRect();
        // Searches a 4-pixel grid from the top row down, 2 pixels inside the edges: a rectangle
        // from y 100 to 140 is tried at 138, 134 and so on to 102. A link narrower or lower than 4
        // pixels could fall between the points.
        for (float y = r.max().y - 2; y > r.y; y -= 4)
            for (float x = r.x + 2; x < r.max().x; x += 4)
                if (text->LinkAtScreenPoint({x, y}) == link) {
                    Input::PushMouseButton(0, true, {x, y});
                    Step();
                    Input::PushMouseButton(0, false, {x, y});
                    Step();
                    return;
                }
        ADD_FAILURE() << "no link " << link << " in " << textObject;
    }
    void pressBack() {
        Input::PushKey(Key::Escape, true);
        Step();
        Input::PushKey(Key::Escape, false);
        Step();
    }
    // Find's null is taken to mean hidden as well as absent, so a wrong name makes an EXPECT_FALSE
    // check pass unnoticed.
    bool shown(const std::string& name) { return GameObject::Find(name) != nullptr; }
    void waitFor(const std::string& sceneName) {
        // The load needs real time as well as steps, hence the sleep. It gives up after 600
        // rounds, at least 0.6 s, and the assertion then names the scene it was stuck in.
        for (int i = 0; i < 600 && scene().name != sceneName; ++i) {
            Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ASSERT_EQ(scene().name, sceneName);
    }

    // Not owned here; SetUp points both at the recorders it has just installed.
    RecordingAds* ads = nullptr;
    RecordingAnalytics* analytics = nullptr;
    std::vector<std::string> opened;
};

TEST_F(MenuFlow, ConsentMainMenuControlsLevelSelectionGamePlay) {
    EXPECT_EQ(SceneManager::BuildList().front(), "ConsentSplash");
    start("ConsentSplash");
    ASSERT_TRUE(shown("TermsPanel"));
    click("Yes");
    EXPECT_EQ(Prefs::GetInt("userConsent"), 1);
    EXPECT_FALSE(shown("TermsPanel"));
    // The time must end inside the logo's 1.5 s: much longer and the main menu would already be
    // showing.
    StepSeconds(5.1);
    ASSERT_EQ(scene().name, "Logo");   // the logo, 1.5 s, then build index 3
    StepSeconds(1.6);
    ASSERT_EQ(scene().name, "MainMenu");
    EXPECT_TRUE(shown("PrivacyButton"));
    // Compares the whole list, so an extra ad call or a banner asked for before init fails too.
    EXPECT_EQ(ads->calls, (std::vector<std::string>{"init 1", "banner 0"}));

    pressBack();
    EXPECT_TRUE(shown("ExitDialog"));
    click("No");
    EXPECT_FALSE(shown("ExitDialog"));

    click("PrivacyButton");
    ASSERT_TRUE(shown("TermsPanel"));
    clickLink("ConsentText", "privacy");
    EXPECT_EQ(opened, std::vector<std::string>{Settings::Text("privacy_policy_url")});
    click("No");
    // The default of -1 tells a stored refusal, 0, from a key that was never written.
    EXPECT_EQ(Prefs::GetInt("userConsent", -1), 0);
    EXPECT_EQ(ads->calls.back(), "init 0");
    // A refusal must leave the player on the main menu, even after a minute.
    StepSeconds(60.0);
    ASSERT_EQ(scene().name, "MainMenu");

    click("Controls");
    ASSERT_EQ(scene().name, "Control_Selection");
    click("ButtonCard");
    EXPECT_EQ(Gameconstant::controls, ControlMode::Button);
    EXPECT_TRUE(shown("ButtonChosen"));
    EXPECT_FALSE(shown("SteeringChosen"));
    click("Next");
    ASSERT_EQ(scene().name, "levelSelection");
    EXPECT_EQ(ads->calls.back(), "interstitial 1");

    click("Level2");   // locked on a first run
    EXPECT_EQ(Gameconstant::selectedlevel, 1);
    click("Level1");
    EXPECT_TRUE(shown("Highlight1"));
    click("Play");
    EXPECT_TRUE(shown("Loading"));
    waitFor("GamePlay");
    // The control choice has to survive the scene changes since it was made.
    EXPECT_EQ(Gameconstant::controls, ControlMode::Button);
}

TEST_F(MenuFlow, AnOpenedLevelIsChosenByItsButton) {
    // Set before the scene loads. With 4 stored, level 4 is the last open one, so the clicks on 5
    // and 4 test both sides of the limit.
    Prefs::SetInt("levelno", 4);
    start("levelSelection");
    click("Level5");
    EXPECT_EQ(Gameconstant::selectedlevel, 1);
    click("Level4");
    EXPECT_EQ(Gameconstant::selectedlevel, 4);
    EXPECT_TRUE(shown("Highlight4"));
    EXPECT_FALSE(shown("Highlight1"));
}

// The showroom has every machine of the game, a page at a time, as drawn models only.
TEST_F(MenuFlow, TheShowroomShowsEveryMachine) {
    start("Vehicle_Selection");
    auto* room = GameObject::Find("Showroom")->GetComponent<Showroom>();
    // Reads the prefab folder itself, so a machine added there fails this test until the showroom
    // lists it under "machines/" and its file name without extension.
    for (const auto& entry : std::filesystem::directory_iterator(Assets::Root() / "prefabs" / "machines"))
        EXPECT_NE(std::ranges::find(room->machines, "machines/" + entry.path().stem().string()), room->machines.end())
            << entry.path().stem() << " is not in the showroom";
    std::vector<std::string> seen;
    for (int page = 0; page < room->pageCount(); ++page) {
        // A page has up to four labels; the last may show fewer, so hidden ones are skipped.
        for (const char* label : {"Name0", "Name1", "Name2", "Name3"})
            if (shown(label)) seen.push_back(GameObject::Find(label)->transform()->Find("Label")->gameObject()->GetComponent<Text>()->text);
        int bodies = 0;
        // A Rigidbody would mean a working machine had been placed instead of a drawn model.
        scene().ForEachObject([&](GameObject* g) { bodies += g->GetComponent<Rigidbody>() != nullptr; });
        EXPECT_EQ(bodies, 0);
        // Also clicked on the last page, so the pages must wrap round to 0, as checked below.
        click("Next");
    }
    EXPECT_EQ(room->page(), 0);
    // Equal lists mean each name came up once and in order over the pages.
    EXPECT_EQ(seen, room->names);
}

bool overlaps(const Rect& a, const Rect& b) {
    // Strict comparisons let buttons touch: one ending at x = 100 and one starting there do not
    // overlap.
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

// Every shown button lies on the screen and clear of the others, wide or phone-shaped.
TEST_F(MenuFlow, ButtonsFitAndDoNotOverlap) {
    const std::vector<std::pair<int, int>> screens = {{1280, 720}, {2340, 1080}, {1600, 1200}};
    const std::vector<std::string> scenes = {"ConsentSplash", "MainMenu", "levelSelection", "Control_Selection",
                                             "Vehicle_Selection", "LevelTemplate", "Combat"};
    for (const auto& [w, h] : screens) {
        Screen::SetSize(w, h);
        for (const auto& name : scenes) {
            SCOPED_TRACE(name + " at " + std::to_string(w) + "x" + std::to_string(h));
            // Loaded afresh after each size change, so the layout is tested as built for that
            // screen.
            start(name);
            std::vector<std::pair<std::string, Rect>> rects;
            scene().ForEachObject([&](GameObject* g) {
                if (g->GetComponent<Button>()) rects.push_back({g->name, g->GetComponent<RectTransform>()->screenRect()});
            }, false);
            // Without this, a scene with no buttons would pass, as the loop below would have
            // nothing to check.
            EXPECT_FALSE(rects.empty());
            for (size_t i = 0; i < rects.size(); ++i) {
                const Rect& r = rects[i].second;
                EXPECT_TRUE(r.x >= 0 && r.y >= 0 && r.max().x <= w && r.max().y <= h) << rects[i].first;
                // Starting at i + 1 compares each pair once and no button with itself.
                for (size_t j = i + 1; j < rects.size(); ++j)
                    EXPECT_FALSE(overlaps(r, rects[j].second)) << rects[i].first << " and " << rects[j].first;
            }
        }
    }
}

TEST_F(MenuFlow, TheMainMenusCombatButtonStartsTheCombatLevel) {
    start("MainMenu");
    click("CombatButton");
    waitFor("Combat");
    EXPECT_NE(GameObject::FindWithTag("Maincar"), nullptr);
}

// The older ten-level template is one labelled button away from the main menu.
TEST_F(MenuFlow, SiteTasksOpensTheLevelTemplate) {
    start("MainMenu");
    // Read before the click, which leaves this scene.
    EXPECT_EQ(GameObject::Find("SiteTasksButton")->transform()->Find("Label")->gameObject()->GetComponent<Text>()->text,
              "Site tasks");
    click("SiteTasksButton");
    waitFor("LevelTemplate");
}

// The template offers the five site tasks; an unlocked one plays in "GamePlay" as a task,
// whatever story level was chosen before.
TEST_F(MenuFlow, TheTemplateOffersFiveTasksAndPlaysTheChosenOne) {
    // Three unlocked tasks put the limit between Level3, which plays, and Level4, which brings up
    // the locked panel.
    Prefs::SetInt("UnLockedLevels", 3);
    // A story level is chosen beforehand so that the 0 expected below proves the task cleared it.
    Gameconstant::ChooseStoryLevel(7);
    start("LevelTemplate");
    for (int i = 1; i <= 5; ++i) EXPECT_TRUE(shown("Level" + std::to_string(i))) << i;
    EXPECT_FALSE(shown("Level6"));
    click("Level4");
    EXPECT_TRUE(shown("LockedPanel"));
    EXPECT_EQ(scene().name, "LevelTemplate");
    // The locked panel is closed before the next choice is clicked.
    click("OK");
    click("Level3");
    waitFor("GamePlay");
    EXPECT_EQ(Prefs::GetInt("LevelNo"), 3);
    EXPECT_TRUE(Gameconstant::siteTask);
    EXPECT_EQ(Gameconstant::selectedlevel, 0);
    EXPECT_TRUE(shown("Task3"));
}

// With the banner shown, every shown button can still be pressed at its centre: the banner's
// strip is kept clear and nothing else lies on top of the button.
TEST_F(MenuFlow, EveryButtonCanBePressedAboveTheBanner) {
    const std::vector<std::pair<int, int>> screens = {{1280, 720}, {1024, 768}, {2560, 1080}};
    const std::vector<std::string> scenes = {"ConsentSplash", "MainMenu", "levelSelection", "Control_Selection",
                                             "Vehicle_Selection", "LevelTemplate"};
    Screen::reservedBottom = 90.0f;
    for (const auto& [w, h] : screens) {
        Screen::SetSize(w, h);
        for (const auto& name : scenes) {
            SCOPED_TRACE(name + " at " + std::to_string(w) + "x" + std::to_string(h));
            start(name);
            scene().ForEachObject([&](GameObject* g) {
                if (!g->GetComponent<Button>()) return;
                const glm::vec2 centre = g->GetComponent<RectTransform>()->screenRect().center();
                // The limit comes from the canvas, not from the 90 set above. Only the centre is
                // tested, so a button's lower edge may still reach into the strip.
                EXPECT_GT(centre.y, Canvas::ReservedPixels()) << g->name << " under the banner";
                GameObject* top = EventSystem::RaycastTop(centre);
                // The topmost hit may be the button or a child such as its label. No hit at all
                // also fails, since the button could not be pressed.
                EXPECT_TRUE(top && (top == g || top->transform()->IsChildOf(g->transform())))
                    << g->name << " is covered by " << (top ? top->name : "nothing");
            }, false);
        }
    }
}

} // namespace
} // namespace gb::test
