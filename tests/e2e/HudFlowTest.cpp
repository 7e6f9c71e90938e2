// The gameplay HUD on the real scene: the pause panel's buttons, the rate-us prompt and the
// keyboard, each tapped or pressed through the input path.
#include "e2e/GameplayWorld.h"

#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/Text.h"
#include "scripts/driving/SoundManager.h"
#include "scripts/menus/AdsManager.h"
#include "scripts/state/Constants.h"
#include "scripts/state/DesktopControls.h"

namespace gb::test {
namespace {

// Starts each test in level 2 with the countdown over, works the HUD by taps, keys and a few
// direct pedal calls, and reads the effect back from shared state: the time scale, the audio
// pause, the pause counter, the visible panels and the recorded reports. The counter ties the
// pause tests together: one pause makes it 1 and the main-menu button leaves, two make it 2 and
// the same button shows the rate-us prompt. Tests that change scene look their objects up again
// afterwards.
class HudFlowTest : public GameplayWorld {
protected:
    void SetUp() override {
        GameplayWorld::SetUp();
        Play(2);
        StepSeconds(5);   // past the start countdown
        roller = ActiveVehicle();
        ASSERT_NE(roller, nullptr);
    }
    // Finds a button under the panel's Box child, or gives null when that path does not exist. The
    // objective panel's OK hangs directly on its panel, so its test searches for itself.
    GameObject* On(const char* panel, const char* button) {
        Transform* t = Obj(panel)->transform()->Find(std::string("Box/") + button);
        return t ? t->gameObject() : nullptr;
    }
    void Pause() { Tap(Obj("PauseButton")); }

    GameObject* roller = nullptr;
};

TEST_F(HudFlowTest, PauseFreezesTheLevelAndResumeReleasesIt) {
    Pause();
    EXPECT_TRUE(Shown("PausePanel"));
    EXPECT_EQ(Time::timeScale, 0.0f);
    EXPECT_TRUE(AudioListener::pause);
    EXPECT_FALSE(Shown("ObjectivePanel"));
    EXPECT_EQ(Constants::rateuscounter, 1);
    EXPECT_TRUE(Reported("Screen Navigation:Pause Button Pressed:0"));
    EXPECT_NE(Obj("Keys")->GetComponent<Text>()->text.find("P / Esc: pause"), std::string::npos);

    const std::string clock = Obj("Timer")->GetComponent<Text>()->text;
    // The pedal is pressed during the pause on purpose: a roller with no gas would stand still
    // anyway and prove nothing about the freeze.
    Hud()->AccelerationStart();
    const glm::vec3 at = roller->transform()->position();
    Step(120);
    EXPECT_EQ(Obj("Timer")->GetComponent<Text>()->text, clock);
    EXPECT_LT(glm::distance(roller->transform()->position(), at), 1e-3f);
    Hud()->AccelerationStop();

    Tap(On("PausePanel", "ResumeButton"));
    EXPECT_FALSE(Shown("PausePanel"));
    EXPECT_EQ(Time::timeScale, 1.0f);
    EXPECT_FALSE(AudioListener::pause);
    EXPECT_TRUE(Reported("Screen Navigation:Resume Button Pressed:0"));
}

TEST_F(HudFlowTest, RestartFromThePausePanelReloadsTheLevelAfresh) {
    // Drives off first, so that finding the roller at its spawn point later shows a real reset.
    Hud()->AccelerationStart();
    StepSeconds(2);
    Pause();
    Tap(On("PausePanel", "RestartButton"));
    Step();
    EXPECT_EQ(scene().name, "GamePlay");
    EXPECT_FALSE(Shown("PausePanel"));
    EXPECT_EQ(Time::timeScale, 1.0f);
    EXPECT_FALSE(AudioListener::pause);
    // The count starts over with the level, so pauses made before a restart do not add up towards
    // the prompt.
    EXPECT_EQ(Constants::rateuscounter, 0);
    EXPECT_TRUE(AddCalled);
    EXPECT_TRUE(Requested("interstitial 2"));
    EXPECT_TRUE(Reported("Level Progression:Level 2 Restarted:0"));
    // The reload builds the level again, so the vehicle is fetched anew instead of using the
    // pointer from SetUp.
    GameObject* again = ActiveVehicle();
    ASSERT_NE(again, nullptr);
    const glm::vec3 spawn = Obj("Level2")->transform()->GetChild(0)->position();
    EXPECT_LT(glm::distance(again->transform()->position(), spawn), 0.2f);
}

TEST_F(HudFlowTest, MainMenuLeavesThroughTheFirstSceneOfTheBuild) {
    // A single pause leaves the counter at 1, below the 2 that would bring up the prompt in place
    // of leaving.
    Pause();
    Tap(On("PausePanel", "MainMenuButton"));
    EXPECT_EQ(Time::timeScale, 1.0f);
    EXPECT_EQ(scene().buildIndex, 0) << scene().name;
}

// The second pause of a run arms the rate-us prompt: the main-menu button shows it once
// instead of leaving; its own main-menu button then leaves as the pause panel's quit does.
TEST_F(HudFlowTest, TheSecondPauseTurnsMainMenuIntoTheRateUsPrompt) {
    Pause();
    Tap(On("PausePanel", "ResumeButton"));
    Pause();
    ASSERT_EQ(Constants::rateuscounter, 2);
    Tap(On("PausePanel", "MainMenuButton"));
    EXPECT_EQ(scene().name, "GamePlay");
    EXPECT_TRUE(Shown("RateUsPanel"));
    EXPECT_EQ(Constants::rateuscounter, 0);
    Tap(On("RateUsPanel", "LeaveButton"));
    EXPECT_EQ(scene().name, "MainMenu");
    EXPECT_TRUE(Requested("interstitial 2"));
    EXPECT_TRUE(Reported("Level Progression:Level 2 Quit:0"));
}

TEST_F(HudFlowTest, TheKeyboardDrivesTheRollerAndOpensThePausePanel) {
    const glm::vec3 at = roller->transform()->position();
    Input::PushKey(Key::W, true);
    StepSeconds(3);
    Input::PushKey(Key::W, false);
    Input::PushKey(Key::Space, true);
    StepSeconds(2);
    Input::PushKey(Key::Space, false);
    const glm::vec3 moved = roller->transform()->position() - at;
    // The dot product keeps just the part of the movement along the roller's heading: 5 m straight
    // ahead counts as 5, 5 m sideways as 0 and reversing as negative.
    EXPECT_GT(glm::dot(moved, roller->transform()->forward()), 4.0f);
    EXPECT_LT(glm::length(roller->GetComponent<Rigidbody>()->velocity()), 0.5f);

    // Down for one frame and up for one, so the panel reacts to a single press. Escape then closes
    // what P opened.
    Input::PushKey(Key::P, true);
    Step();
    Input::PushKey(Key::P, false);
    Step();
    EXPECT_TRUE(Shown("PausePanel"));
    Input::PushKey(Key::Escape, true);
    Step();
    Input::PushKey(Key::Escape, false);
    Step();
    EXPECT_FALSE(Shown("PausePanel"));
}

// The objective panel is the HUD's information panel: its OK closes it with a click and lets
// the game run.
TEST_F(HudFlowTest, TheObjectivePanelsOkClosesItWithAClick) {
    // Sets up by hand the state the panel holds the game in: visible, with time stopped.
    Obj("ObjectivePanel")->SetActive(true);
    Time::timeScale = 0.0f;
    const auto* effects = Obj("SoundManager")->GetComponent<SoundManager>()->source.get();
    // Other sounds may have played on this source already, so the click is measured as a
    // difference of exactly one.
    const int clicks = effects->oneShotCount();
    Tap(Obj("ObjectivePanel")->transform()->Find("OkButton")->gameObject());
    EXPECT_FALSE(Shown("ObjectivePanel"));
    EXPECT_EQ(Time::timeScale, 1.0f);
    EXPECT_EQ(effects->oneShotCount(), clicks + 1);
}

} // namespace
} // namespace gb::test
