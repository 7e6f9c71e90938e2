#include "state/SpineWorld.h"

#include "platform/app/Platform.h"
#include "platform/audio/AudioListener.h"
#include "platform/input/Input.h"
#include "platform/ui/Text.h"
#include "scripts/menus/AdsManager.h"
#include "scripts/state/GameManager.h"
#include "scripts/state/Gameconstant.h"

namespace gb::test {
namespace {

// Supplies a manager wired to bare HUD objects, so a test needs no scene file unless it changes
// scenes.
class GameManagerTest : public SpineWorld {
protected:
    // Builds the HUD objects and the manager; its Start runs on the next Step.
    void Build() {
        pause = Panel("pause");
        wheel = Create("wheel");
        left = Create("left");
        right = Create("right");
        objective = Panel("objective");
        // The starting text is a marker: a test can tell a label that Start left alone from one it
        // filled.
        objectiveText = Label("objectiveText", "as the scene has it");
        gm = Create("gm")->AddComponent<GameManager>();
        gm->dialog_pause = pause;
        gm->steering = wheel;
        gm->left_btn = left;
        gm->right_btn = right;
        gm->objctv1 = objective;
        gm->objctv2 = objectiveText;
    }

    // Build gives these pointers their values, so a test must call it before using them. A second
    // Build points them at new objects.
    GameObject *pause, *wheel, *left, *right, *objective, *objectiveText;
    GameManager* gm = nullptr;
};

TEST_F(GameManagerTest, LevelStartAppliesTheControlMode) {
    struct Case { ControlMode controls; bool wheel, buttons; };
    for (Case c : {Case{ControlMode::Steering, true, false}, Case{ControlMode::Button, false, true}}) {
        SCOPED_TRACE(ControlModeName(c.controls));
        // The mode must be set before Build and Step, because Start is what applies it. Steering
        // shows the wheel and hides both buttons; Button does the reverse.
        Gameconstant::controls = c.controls;
        Build();
        Step();
        EXPECT_EQ(wheel->activeSelf(), c.wheel);
        EXPECT_EQ(left->activeSelf(), c.buttons);
        EXPECT_EQ(right->activeSelf(), c.buttons);
    }
}

// The modes keep their texts (the command line's form); any other text, another case
// included, is no mode.
TEST(ControlModeText, NamesReadBackAndOtherTextsAreNoMode) {
    for (ControlMode mode : {ControlMode::Steering, ControlMode::Button})
        EXPECT_EQ(ParseControlMode(ControlModeName(mode)), mode);
    EXPECT_STREQ(ControlModeName(ControlMode::Steering), "Steering");
    EXPECT_STREQ(ControlModeName(ControlMode::Button), "Button");
    // The last text differs from a valid name by one trailing space, so the parser must not trim
    // its input.
    for (const char* other : {"Tilt", "steering", "", "Button "}) EXPECT_FALSE(ParseControlMode(other)) << other;
}

TEST_F(GameManagerTest, LevelStartShowsTheObjectiveReportsAndHidesTheBanner) {
    auto* manager = Create("ads")->AddComponent<AdsManager>();
    // A banner is shown first so that the recorded calls prove its hiding: the list must hold the
    // show, then the hide of the same banner.
    manager->ShowBanner(0);
    Gameconstant::selectedlevel = 4;
    // Left on as if the previous level had ended while paused; Start has to bring the sound back.
    AudioListener::pause = true;
    Build();
    Step();
    EXPECT_FALSE(AudioListener::pause);
    EXPECT_TRUE(objective->activeSelf());
    EXPECT_EQ(TextOf(objectiveText), "Place the pillars using mobile crane");
    EXPECT_EQ(ads->calls, (std::vector<std::string>{"banner 0", "hide banner 0"}));
    EXPECT_EQ(analytics->texts,
              (std::vector<std::string>{"LogScreen:Gameplay Level 4 Screen", "Level Progression:Level 4 Started:0"}));
}

TEST_F(GameManagerTest, LevelOneWaitsForTheLevelScriptingToShowItsObjective) {
    Build();
    // Three steps instead of one, so an objective that opened a frame or two late would be caught
    // too.
    Step(3);
    EXPECT_FALSE(objective->activeSelf());
    EXPECT_EQ(TextOf(objectiveText), "as the scene has it");
    gm->ShowLevelOneObjective();
    EXPECT_TRUE(objective->activeSelf());
    EXPECT_EQ(TextOf(objectiveText), "Clear the construction site. Remove all the woods inside the marked area.");
    gm->ok();
    EXPECT_FALSE(objective->activeSelf());
}

TEST_F(GameManagerTest, ObjectiveLinesCoverLevelsTwoToTen) {
    // Level 1 has an objective, but ShowLevelOneObjective sets it, so this lookup gives null for
    // it just as it does for 0 and 11, the numbers outside the ten levels.
    EXPECT_EQ(GameManager::ObjectiveText(1), nullptr);
    EXPECT_STREQ(GameManager::ObjectiveText(2), "Use the road roller to plain the uneven area for construction.");
    EXPECT_STREQ(GameManager::ObjectiveText(10), "Place boxes in the shelves inside supermarket using fork lifter.");
    EXPECT_EQ(GameManager::ObjectiveText(11), nullptr);
    EXPECT_EQ(GameManager::ObjectiveText(0), nullptr);
}

TEST_F(GameManagerTest, PauseAndPlay) {
    Gameconstant::selectedlevel = 2;
    Build();
    Step();
    // Start has already sent its own reports. Clearing them leaves the list with what pausing and
    // playing add.
    analytics->texts.clear();
    gm->PauseGame();
    EXPECT_EQ(Time::timeScale, 0.0f);
    EXPECT_TRUE(pause->activeSelf());
    EXPECT_TRUE(AudioListener::pause);
    EXPECT_FALSE(objective->activeSelf());
    gm->Play();
    EXPECT_EQ(Time::timeScale, 1.0f);
    EXPECT_FALSE(pause->activeSelf());
    EXPECT_FALSE(AudioListener::pause);
    EXPECT_EQ(analytics->texts, (std::vector<std::string>{"Screen Navigation:Pause Button Pressed:0",
                                                          "Screen Navigation:Resume Button Pressed:0"}));
}

// The pause hides the objective panel; resuming brings it back, also after a second pause
// (the home button's) while paused.
TEST_F(GameManagerTest, PauseAndResumeKeepTheObjectivePanel) {
    Gameconstant::selectedlevel = 4;
    Build();
    Step();
    ASSERT_TRUE(objective->activeSelf());
    gm->PauseGame();
    // The panel is already hidden at the second pause. If that pause stored the panel's state
    // again, it would remember "closed" and Play would not bring the objective back.
    gm->PauseGame();
    EXPECT_FALSE(objective->activeSelf());
    gm->Play();
    EXPECT_TRUE(objective->activeSelf());
    EXPECT_EQ(TextOf(objectiveText), "Place the pillars using mobile crane");
    // The player closes the objective, so the next pause and resume must leave it closed, though
    // its text can still be repeated on the pause panel.
    gm->ok();
    GameObject* repeat = Label("pauseObjective", "");
    gm->pauseObjective = repeat->GetComponent<Text>();
    gm->PauseGame();
    EXPECT_EQ(TextOf(repeat), "Place the pillars using mobile crane") << "the pause panel repeats a closed objective";
    gm->Play();
    EXPECT_FALSE(objective->activeSelf());
}

TEST_F(GameManagerTest, EnterSpaceOrADrivingKeyClosesTheObjectivePanel) {
    Gameconstant::selectedlevel = 2;
    Build();
    // This scene has no DesktopControls. Advancing the input frame is enough for the manager to
    // see the pushed keys.
    world->onInput = [] { Input::BeginFrame(1.0f / 60.0f); };
    Step();
    for (Key k : {Key::Return, Key::Space, Key::W, Key::LeftArrow, Key::GamepadA}) {
        objective->SetActive(true);
        Input::PushKey(k, true);
        Step();
        EXPECT_FALSE(objective->activeSelf()) << KeyName(k);
        // The key is released and stepped before the next round, so each key starts from an
        // unpressed state.
        Input::PushKey(k, false);
        Step();
    }
    // Return goes down while the game is paused and the objective is hidden. That press must not
    // count as closing it, so Play shows it again.
    objective->SetActive(true);
    gm->PauseGame();
    Input::PushKey(Key::Return, true);
    Step();
    Input::PushKey(Key::Return, false);
    gm->Play();
    EXPECT_TRUE(objective->activeSelf());   // a key on the pause panel leaves it for after
}

TEST_F(GameManagerTest, ReturningFromHomePausesAndShowsInterstitialSixButNotAfterItsOwnAd) {
    Build();
    Step();
    analytics->texts.clear();
    // Leaving the game shows no ad; the pause and the interstitial come on the return.
    world->BroadcastApplicationPause(true);
    EXPECT_TRUE(ads->calls.empty());
    world->BroadcastApplicationPause(false);
    EXPECT_EQ(Time::timeScale, 0.0f);
    EXPECT_TRUE(pause->activeSelf());
    EXPECT_TRUE(AddCalled);
    EXPECT_EQ(ads->calls, std::vector<std::string>{"interstitial 6"});
    // The return from interstitial 6 itself.
    Time::timeScale = 1.0f;
    // The time scale was put back to 1 by hand, so a second pause would show as 0. This return
    // uses up AddCalled and does nothing else.
    world->BroadcastApplicationPause(false);
    EXPECT_FALSE(AddCalled);
    EXPECT_EQ(Time::timeScale, 1.0f);
    EXPECT_EQ(ads->calls.size(), 1u);
    EXPECT_EQ(analytics->texts, std::vector<std::string>{"Screen Navigation:Pause Button Pressed:0"});
}

TEST_F(GameManagerTest, HouseAdRoundTripPausesOnce) {
    Ads::Reset();
    Ads::Instance()->Initialize(true);
    Build();
    Step();
    world->BroadcastApplicationPause(false);          // back from the home screen
    auto* house = dynamic_cast<HouseAds*>(Ads::Instance());
    ASSERT_TRUE(house->interstitialOpen());
    EXPECT_EQ(house->interstitialPlacement(), 6);
    // The return has paused the game, so the ad must close while scaled time stands still.
    StepSeconds(6.0);                                 // the ad takes the foreground, then closes
    EXPECT_FALSE(house->interstitialOpen());
    EXPECT_FALSE(AddCalled);
    EXPECT_EQ(analytics->texts.back(), "Screen Navigation:Pause Button Pressed:0");
    // Closing the ad is a second return to the foreground. A count of one shows that AddCalled
    // absorbed it.
    EXPECT_EQ(std::count(analytics->texts.begin(), analytics->texts.end(), "Screen Navigation:Pause Button Pressed:0"), 1);
}

TEST_F(GameManagerTest, RestartFromPauseReloadsAndItsAdReturnDoesNotPauseTheNewLevel) {
    // The GamePlay scene carries its own manager, so a reload creates a new one without Build.
    UseBuild({"Splash", "MainMenu", "GamePlay"}, R"([{"name": "gm", "components": [{"type": "GameManager"}]}])");
    Gameconstant::selectedlevel = 3;
    ASSERT_TRUE(SceneManager::LoadSceneNow("GamePlay").empty());
    Step();
    analytics->texts.clear();
    auto* first = GameObject::Find("gm");
    Time::timeScale = 0.0f;
    AudioListener::pause = true;
    // Called with time and sound stopped, as on the pause panel: both must run again at once,
    // before the scene is replaced.
    first->GetComponent<GameManager>()->RestartFunPause();
    EXPECT_EQ(Time::timeScale, 1.0f);
    EXPECT_FALSE(AudioListener::pause);
    EXPECT_TRUE(AddCalled);
    EXPECT_EQ(ads->calls, std::vector<std::string>{"interstitial 2"});
    EXPECT_EQ(analytics->texts, std::vector<std::string>{"Level Progression:Level 3 Restarted:0"});
    // The reload takes place in this step. The manager in first belongs to the old scene and is
    // not used afterwards, while AddCalled lives on into the new one.
    Step();
    ASSERT_EQ(scene().name, "GamePlay");
    EXPECT_NE(GameObject::Find("gm"), nullptr);
    world->BroadcastApplicationPause(false);          // back from interstitial 2
    EXPECT_FALSE(AddCalled);
    EXPECT_EQ(Time::timeScale, 1.0f);
    EXPECT_EQ(ads->calls.size(), 1u);
}

TEST_F(GameManagerTest, CompleteAndFailRestartsReportTheirPanel) {
    UseBuild({"Splash", "GamePlay"});
    ASSERT_TRUE(SceneManager::LoadSceneNow("GamePlay").empty());
    Gameconstant::selectedlevel = 6;
    // Build follows the scene load, so its objects belong to the loaded scene and are not swept
    // away by it.
    Build();
    Step();
    analytics->texts.clear();
    // No step runs between the two restarts. The scene change is still pending, so the same
    // manager can serve both calls.
    gm->RestartFunComplete();
    gm->RestartFunFail();
    EXPECT_TRUE(world->sceneChangePending());
    EXPECT_FALSE(AddCalled);
    EXPECT_TRUE(ads->calls.empty());
    EXPECT_EQ(analytics->texts,
              (std::vector<std::string>{"Complete Screen Navigation:Level 6 Completed and Restarted:0",
                                        "Complete Screen Navigation:Level 6 Failed and Restarted:0"}));
}

TEST_F(GameManagerTest, MainMenuLoadsTheBuildsMainMenuAndGamePlayClearsTheAdFlag) {
    UseBuild({"Splash", "MainMenu", "GamePlay"});
    Build();
    Step();
    gm->MainMenu();
    Step();
    EXPECT_EQ(scene().name, "MainMenu");
    // The change to MainMenu took the first manager with its scene, so a new one is needed for the
    // next call.
    Build();
    AddCalled = true;
    gm->Game_play();
    // The flag is cleared by the call itself, before the step that changes the scene.
    EXPECT_FALSE(AddCalled);
    Step();
    EXPECT_EQ(scene().name, "GamePlay");
}

TEST_F(GameManagerTest, RateUsOpensTheGamesStorePage) {
    std::vector<std::string> opened;
    Platform::SetUrlOpener([&](const std::string& url) { opened.push_back(url); return true; });
    Build();
    // There is no step after Build, so the link must work before the manager's Start has run.
    gm->RateUslink();
    EXPECT_EQ(opened, std::vector<std::string>{"https://play.example.com/store/apps/details?id=com.groundbreak.game"});
}

} // namespace
} // namespace gb::test
