/*
 * Simulated key and gamepad input is driven through a small HUD, and the checks look at what comes
 * out at the far end: the roller's pedal flags, the pause panel and the time scale. The scene text
 * names the HUD objects that DesktopControls works, and the triggers and buttons on those objects
 * name the GameController methods they call. Input pushed by a test takes effect when the world
 * steps, so a push must be followed by a step before anything is checked. Input, the selected
 * level and the platform are static state shared with the code under test.
 */
#include "TestWorld.h"

#include "platform/app/Platform.h"
#include "platform/input/Input.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Text.h"
#include "scripts/driving/CarController.h"
#include "scripts/state/DesktopControls.h"
#include "scripts/state/Gameconstant.h"

namespace gb::test {
namespace {

// A HUD canvas with pedals (event triggers), a pause button and a full-screen pause panel
// with its resume button, bound to a GameController that drives the roller.
const char* kHud = R"({ "name": "Hud", "objects": [
  { "id": "roller", "name": "Roller", "tag": "Maincar", "components": [ { "type": "CarController" } ] },
  { "id": "hud", "name": "Hud", "components": [ { "type": "GameController", "pausedialog": "#panel" } ] },
  { "id": "canvas", "name": "Canvas", "components": [ { "type": "Canvas" } ], "children": [
    { "id": "gas", "name": "Accelerator", "components": [
        { "type": "RectTransform", "anchoredPosition": [500, -250], "sizeDelta": [120, 120] },
        { "type": "Image" },
        { "type": "EventTrigger", "triggers": [
          { "eventID": "PointerDown", "callback": [ { "target": "#hud", "component": "GameController", "method": "AccelerationStart" } ] },
          { "eventID": "PointerUp", "callback": [ { "target": "#hud", "component": "GameController", "method": "AccelerationStop" } ] } ] } ] },
    { "id": "brake", "name": "Brake", "components": [
        { "type": "RectTransform", "anchoredPosition": [350, -250], "sizeDelta": [120, 120] },
        { "type": "Image" },
        { "type": "EventTrigger", "triggers": [
          { "eventID": "PointerDown", "callback": [ { "target": "#hud", "component": "GameController", "method": "ApplyBreak" } ] },
          { "eventID": "PointerUp", "callback": [ { "target": "#hud", "component": "GameController", "method": "RemoveBreak" } ] } ] } ] },
    { "id": "pause", "name": "Pause", "components": [
        { "type": "RectTransform", "anchoredPosition": [580, 300], "sizeDelta": [80, 80] },
        { "type": "Image" },
        { "type": "Button", "onClick": [ { "target": "#hud", "component": "GameController", "method": "pausebtnClicked" } ] } ] },
    { "id": "panel", "name": "PausePanel", "active": false, "components": [
        { "type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0] },
        { "type": "Image", "color": [0, 0, 0, 0.5] } ], "children": [
      { "id": "resume", "name": "Resume", "components": [
          { "type": "RectTransform", "sizeDelta": [200, 80] },
          { "type": "Image" },
          { "type": "Button", "onClick": [ { "target": "#hud", "component": "GameController", "method": "ResumebtnClicked" } ] } ] },
      { "id": "keys", "name": "Keys", "components": [
          { "type": "RectTransform", "anchoredPosition": [0, -200], "sizeDelta": [600, 200] },
          { "type": "Text", "raycastTarget": false } ] } ] },
    { "id": "cam", "name": "CameraButton", "components": [
        { "type": "RectTransform", "anchoredPosition": [580, 200], "sizeDelta": [80, 60] },
        { "type": "Image" }, { "type": "Button" } ] },
    { "id": "notice", "name": "Notice", "active": false, "components": [
        { "type": "RectTransform", "anchoredPosition": [0, 220], "sizeDelta": [700, 28] },
        { "type": "Text", "raycastTarget": false } ] } ] },
  { "name": "Keyboard", "components": [ { "type": "DesktopControls", "accelerator": "#gas", "brake": "#brake",
      "pause": "#pause", "resume": "#resume", "pausePanel": "#panel", "keysText": "#keys",
      "cameraButton": "#cam", "notice": "#notice" } ] } ] })";

// Loads the HUD afresh for each test and keeps the two objects that show results: the car for
// pedal input, the panel for pausing.
class DesktopControlsTest : public TestWorld {
protected:
    // The order matters: the input hook and the level must be in place before the scene loads, and
    // the lookups come after the first step, when the scene has started.
    void SetUp() override {
        TestWorld::SetUp();
        Input::Reset();
        // Hooks the input pass into the world's step, so a pushed key reaches the HUD during Step
        // and not at the moment of the push.
        world->onInput = [] { RunInputPass(); };
        Gameconstant::selectedlevel = 2;   // level 1 binds no vehicle at scene start
        LoadInline(kHud);
        Step();
        car = GameObject::Find("Roller")->GetComponent<CarController>();
        // The panel starts inactive in kHud, so it is reached by path from the active canvas
        // instead of by a search on its own name.
        panel = GameObject::Find("Canvas")->transform()->Find("PausePanel")->gameObject();
    }
    void TearDown() override {
        Input::Reset();
        TestWorld::TearDown();
    }
    // Pushes one change and runs one step, so its effect can be checked as soon as the call
    // returns.
    void Key(gb::Key k, bool down) {
        Input::PushKey(k, down);
        Step();
    }
    // Press and release fall in two separate steps, so the input pass sees the key down once
    // before it goes up.
    void Tap(gb::Key k) {
        Key(k, true);
        Key(k, false);
    }

    CarController* car = nullptr;
    GameObject* panel = nullptr;
};

TEST_F(DesktopControlsTest, PedalKeysPressAndReleaseTheHudPedals) {
    Key(Key::W, true);
    EXPECT_TRUE(car->apply_gas);
    EXPECT_FALSE(car->apply_brakes);
    // W is still held here: the brake wins over the gas, and the gas flag drops although its key
    // has not been released.
    Key(Key::Space, true);
    EXPECT_TRUE(car->apply_brakes);
    EXPECT_FALSE(car->apply_gas);
    Key(Key::Space, false);
    EXPECT_FALSE(car->apply_brakes);
    Key(Key::W, false);
    EXPECT_FALSE(car->apply_gas);
}

TEST_F(DesktopControlsTest, TwoKeysOfOnePedalHoldItUntilBothAreUp) {
    Key(Key::W, true);
    Key(Key::UpArrow, true);
    // W and the up arrow work the same pedal. Letting go of one must not send the pedal's release
    // while the other is still down.
    Key(Key::W, false);
    EXPECT_TRUE(car->apply_gas);
    Key(Key::UpArrow, false);
    EXPECT_FALSE(car->apply_gas);
}

TEST_F(DesktopControlsTest, TheGamepadTriggerIsTheAccelerator) {
    // The trigger is an analogue axis read as a pressed or released pedal: 0.9 presses and 0.1
    // releases. The exact threshold between them is not fixed by this test.
    Input::PushGamepadAxis(GamepadAxis::RightTrigger, 0.9f);
    Step();
    EXPECT_TRUE(car->apply_gas);
    Input::PushGamepadAxis(GamepadAxis::RightTrigger, 0.1f);
    Step();
    EXPECT_FALSE(car->apply_gas);
}

TEST_F(DesktopControlsTest, ThePauseKeyPausesAndThenResumesThroughThePanel) {
    Tap(Key::P);
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_EQ(Time::timeScale, 0.0f);
    // P opened the panel and Escape closes it, which shows that both keys pause and resume. The
    // step must still handle input while the time scale is 0, or the game could not be resumed.
    Tap(Key::Escape);
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_EQ(Time::timeScale, 1.0f);
}

// The panel covers the pedals as it covers them from a finger; a pedal held when the
// panel opens is still released.
// The keyboard does not depend on the layout: a pedal covered by a panel or faded out still
// answers its key; a pedal the level hides does not.
TEST_F(DesktopControlsTest, PedalKeysAnswerWhateverCoversOrFadesThePedal) {
    Tap(Key::P);
    ASSERT_TRUE(panel->activeSelf());
    GameObject* gas = GameObject::Find("Accelerator");
    // The full-screen panel lies over the pedal, so a pointer could not reach it. The key press
    // that follows must work all the same.
    EXPECT_FALSE(DesktopControls::Reachable(gas));
    Key(Key::W, true);
    EXPECT_TRUE(car->apply_gas);
    Key(Key::W, false);
    EXPECT_FALSE(car->apply_gas);
    Tap(Key::P);
    ASSERT_FALSE(panel->activeSelf());

    // With alpha 0 the pedal is invisible but still active, so its key must answer.
    gas->AddComponent<CanvasGroup>()->alpha = 0.0f;
    Key(Key::W, true);
    EXPECT_TRUE(car->apply_gas);
    Key(Key::W, false);
    // W was released just before, so the next press is a fresh one. Deactivating the pedal, unlike
    // covering or fading it, does block the key.
    gas->SetActive(false);
    Key(Key::W, true);
    EXPECT_FALSE(car->apply_gas);
}

// A pedal held while the level hides it lets go at once, and takes the key again when it
// shows while the key is still down; its release always reaches it.
TEST_F(DesktopControlsTest, AHiddenPedalLetsGoAndAKeyStillDownPressesItAgain) {
    // The pointer is taken while the pedal is active and kept, because the test later needs it to
    // switch the hidden pedal back on.
    GameObject* gas = GameObject::Find("Accelerator");
    Key(Key::W, true);
    ASSERT_TRUE(car->apply_gas);
    gas->SetActive(false);
    // No input changes in this step: the release has to come from noticing that the pedal is gone.
    Step();
    EXPECT_FALSE(car->apply_gas) << "nothing stays pressed unseen";
    gas->SetActive(true);
    Step();
    EXPECT_TRUE(car->apply_gas) << "the key still down drives on";
    gas->SetActive(false);
    // The key goes up while the pedal is hidden, so showing the pedal again must not bring back
    // the earlier press.
    Key(Key::W, false);
    gas->SetActive(true);
    Step();
    EXPECT_FALSE(car->apply_gas);
}

// C while the level has hidden the camera button says why nothing happens, for a while.
TEST_F(DesktopControlsTest, TheCameraKeyWhileTheButtonIsHiddenSaysTheCameraIsHeld) {
    GameObject* notice = GameObject::Find("Canvas")->transform()->Find("Notice")->gameObject();
    // With the button visible, C leaves the notice closed. The same key opens it once the button
    // is hidden.
    Tap(Key::C);
    EXPECT_FALSE(notice->activeSelf());
    GameObject::Find("CameraButton")->SetActive(false);
    Tap(Key::C);
    ASSERT_TRUE(notice->activeSelf());
    EXPECT_EQ(notice->GetComponent<Text>()->text, DesktopControls::kCameraHeld);
    // The extra 0.1 second carries the clock past the end of the notice's time, so rounding in the
    // steps cannot decide the result.
    StepSeconds(DesktopControls::kNoticeSeconds + 0.1);
    EXPECT_FALSE(notice->activeSelf());
}

TEST_F(DesktopControlsTest, TheKeyListIsShownOnTheDesktopOnly) {
    GameObject* keys = panel->transform()->Find("Keys")->gameObject();
    EXPECT_EQ(keys->GetComponent<Text>()->text, DesktopControls::KeyList());
    EXPECT_NE(DesktopControls::KeyList().find("Space: brake"), std::string::npos);
    EXPECT_TRUE(keys->activeSelf());
    // The platform is set before the scene loads again, so the new scene starts as on Android. The
    // keys are looked up anew because the fixture's panel pointer belongs to the first load.
    Platform::SetCurrent(Platform::Kind::Android);
    LoadInline(kHud);
    Step();
    EXPECT_FALSE(GameObject::Find("Canvas")->transform()->Find("PausePanel/Keys")->gameObject()->activeSelf());
}

} // namespace
} // namespace gb::test
