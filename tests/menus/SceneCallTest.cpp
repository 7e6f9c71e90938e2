/*
 * Calls the menu's navigation handlers and checks the scene, the ad, the analytics event and the
 * global state that each one leaves behind. Every handler needs a freshly loaded menu, because the
 * scenes it leads to are empty and hold no SceneCall object. Scene changes are checked after a
 * Step, and the background load over many of them.
 */
#include "menus/MenuWorld.h"

#include "platform/anim/Animation.h"
#include "platform/audio/AudioListener.h"
#include "platform/io/Prefs.h"
#include "scripts/menus/AdsManager.h"
#include "scripts/menus/SceneCall.h"
#include "scripts/state/Gameconstant.h"

#include <chrono>
#include <thread>

namespace gb::test {
namespace {

// ImgSteering starts active and ImgButton does not, so a test that sees them swapped knows the
// script did it. The loading object starts hidden and its clip does not play by itself, so both
// have to be started by the handler.
const char* kMenu = R"({ "name": "Menu", "objects": [
    { "id": "btn", "name": "ImgButton", "active": false,
      "components": [ { "type": "Animation", "playAutomatically": false, "clips": [ { "name": "up", "curves": [
          { "path": "", "property": "scale", "keys": [ { "time": 0, "value": [1, 1, 1] }, { "time": 1, "value": [2, 2, 2] } ] } ] } ] } ] },
    { "id": "ster", "name": "ImgSteering",
      "components": [ { "type": "Animation", "playAutomatically": false, "clips": [ { "name": "up", "curves": [
          { "path": "", "property": "scale", "keys": [ { "time": 0, "value": [1, 1, 1] }, { "time": 1, "value": [2, 2, 2] } ] } ] } ] } ] },
    { "id": "loading", "name": "Loading", "active": false,
      "components": [ { "type": "Animation", "playAutomatically": false, "clips": [ { "name": "spin", "wrap": "loop", "curves": [
          { "path": "", "property": "rotation", "keys": [ { "time": 0, "value": [0, 0, 0] }, { "time": 1, "value": [0, 0, 360] } ] } ] } ] } ] },
    { "name": "Calls", "components": [ { "type": "SceneCall", "img_btn": "#btn", "img_ster": "#ster", "loading": "#loading" } ] } ] })";

class SceneCallTest : public MenuWorld {
protected:
    // The recorders are installed by the base SetUp, so the menu is loaded after it; otherwise its
    // opening report would be lost. Level 4 is the number that appears in the expected events.
    void SetUp() override {
        MenuWorld::SetUp();
        Gameconstant::selectedlevel = 4;
        LoadAt(kMenu, 3);
        Step();
    }
    SceneCall* calls() { return GameObject::Find("Calls")->GetComponent<SceneCall>(); }
};

TEST_F(SceneCallTest, StartReportsTheScreenAndClearsTheAudioPause) {
    EXPECT_EQ(analytics->texts, std::vector<std::string>{"LogScreen:Level Selection Screen"});
    AudioListener::pause = true;
    LoadAt(kMenu, 3);
    Step();
    EXPECT_FALSE(AudioListener::pause);
}

TEST_F(SceneCallTest, EachHandlerLoadsItsSceneWithItsAdAndEvent) {
    struct Case {
        // A pointer to the handler lets one loop run them all under the same starting conditions.
        void (SceneCall::*handler)();
        const char* scene;
        std::vector<std::string> ads;
        std::vector<std::string> events;
        bool addCalled;
    };
    const std::vector<Case> cases = {
        {&SceneCall::MainMenucall, "MainMenu", {}, {}, false},
        {&SceneCall::MainMenucallPause, "MainMenu", {"interstitial 2"}, {"Level Progression:Level 4 Quit:0"}, true},
        {&SceneCall::MainMenucallComplete, "MainMenu", {}, {"Complete Screen Navigation:Level 4 Completed and Quit:0"}, false},
        {&SceneCall::MainMenucallFail, "MainMenu", {}, {"Complete Screen Navigation:Level 4 Failed and Quit:0"}, false},
        {&SceneCall::LevelSelectioncall, "levelSelection", {"interstitial 1"}, {}, false},
        {&SceneCall::LevelSelectioncallComplete, "levelSelection", {},
         {"Complete Screen Navigation:Level 4 Next Button Pressed:0"}, false},
        {&SceneCall::VehicleSelectionCall, "Vehicle_Selection", {}, {}, false},
        {&SceneCall::ControlSceneCall, "Control_Selection", {}, {}, false},
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE("case " + std::to_string(i) + " to " + c.scene);
        LoadAt(kMenu, 3);
        Step();
        // Loading the menu has already reported its screen, so the records are emptied to leave
        // just what the handler adds.
        ads->calls.clear();
        analytics->texts.clear();
        AddCalled = false;
        // The pause and the stopped clock are set before each call, to see which of them the
        // handler clears.
        AudioListener::pause = true;
        Time::timeScale = 0.0f;
        bool addCalledBeforeAd = false;
        // Runs at the moment an ad is requested and keeps the flag's value from then. The pause
        // case needs it to be true already, so setting the flag after the ad would fail even
        // though its final value is right.
        ads->onCall = [&](const std::string&) { addCalledBeforeAd = AddCalled; };
        (calls()->*c.handler)();
        // The callback refers to a variable of this loop pass, so it is removed before that
        // variable goes away.
        ads->onCall = nullptr;
        EXPECT_FALSE(AudioListener::pause);
        EXPECT_EQ(ads->calls, c.ads);
        EXPECT_EQ(analytics->texts, c.events);
        EXPECT_EQ(AddCalled, c.addCalled);
        EXPECT_EQ(addCalledBeforeAd, c.addCalled);
        // The vehicle selection is the one handler here that starts the clock again; the others
        // leave it at 0.
        EXPECT_EQ(Time::timeScale, c.handler == &SceneCall::VehicleSelectionCall ? 1.0f : 0.0f);
        Time::timeScale = 1.0f;
        Step();
        EXPECT_EQ(sceneName(), c.scene);
    }
}

TEST_F(SceneCallTest, NextAfterAWinChoosesTheNextOpenLevel) {
    // Winning level 4 with 5 open gives 5, and winning level 2 with 7 open gives 3, the next level
    // and not the newest. Level 4 with nothing further open stays at 4, and level 10 stays at 10
    // since there is no eleventh.
    struct Case { int selected; int levelno; int chosen; };
    for (const Case c : {Case{4, 5, 5}, Case{2, 7, 3}, Case{4, 4, 4}, Case{10, 11, 10}}) {
        SCOPED_TRACE("level " + std::to_string(c.selected) + ", levelno " + std::to_string(c.levelno));
        Prefs::SetInt("levelno", c.levelno);
        Gameconstant::ChooseStoryLevel(c.selected);
        calls()->LevelSelectioncallComplete();
        EXPECT_EQ(Gameconstant::selectedlevel, c.chosen);
        Step();
        EXPECT_EQ(sceneName(), "levelSelection");
        // The selection scene is empty, so the menu has to come back before the next case can call
        // its handler.
        LoadAt(kMenu, 3);
        Step();
    }
}

TEST_F(SceneCallTest, GamePlayShowsTheLoadingScreenAndLoadsInTheBackground) {
    AudioListener::pause = true;
    calls()->GamePlaycall();
    EXPECT_FALSE(AudioListener::pause);
    EXPECT_TRUE(shown("Loading"));
    EXPECT_TRUE(GameObject::Find("Loading")->GetComponent<Animation>()->isPlaying());
    // The load runs beside the frames and needs real time, which the short sleep gives it. The
    // limit of 600 frames turns a load that never finishes into a failed check and not an endless
    // loop.
    for (int frame = 0; frame < 600 && sceneName() != "GamePlay"; ++frame) {
        Step();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_EQ(sceneName(), "GamePlay");
}

TEST_F(SceneCallTest, ControlChoiceSetsTheModeAndShowsItsImage) {
    calls()->butncntrl();
    EXPECT_EQ(Gameconstant::controls, ControlMode::Button);
    EXPECT_TRUE(shown("ImgButton"));
    EXPECT_FALSE(shown("ImgSteering"));
    // Tilt leaves the mode at Button here and plays the clip on the button image.
    calls()->tiltcntrl();
    EXPECT_EQ(Gameconstant::controls, ControlMode::Button);
    EXPECT_TRUE(GameObject::Find("ImgButton")->GetComponent<Animation>()->IsPlaying("up"));
    calls()->stercntrl();
    EXPECT_EQ(Gameconstant::controls, ControlMode::Steering);
    EXPECT_FALSE(shown("ImgButton"));
    EXPECT_TRUE(shown("ImgSteering"));
    // A step after the choices shows that none of them asked for another scene.
    Step();
    EXPECT_EQ(sceneName(), "Menu");
    calls()->butncntrl();
    // The reloaded scene again has the steering image on, so seeing the button image proves that
    // the script applied the stored mode at its start.
    LoadAt(kMenu, 3);   // the screen opened again shows the choice that stands
    Step();
    EXPECT_TRUE(shown("ImgButton"));
    EXPECT_FALSE(shown("ImgSteering"));
}

} // namespace
} // namespace gb::test
