/*
 * Handles the buttons that change scenes or pick a control mode. Most scene handlers go through
 * load, which asks for the scene and lifts the audio pause; some also show an interstitial or log
 * an event. GamePlaycall instead brings up a loading screen and leaves the load to a coroutine.
 * The control buttons write the shared mode in Gameconstant, and showControls redraws both
 * pictures from it.
 */
#include "scripts/menus/SceneCall.h"

#include "platform/anim/Animation.h"
#include "platform/app/SceneManager.h"
#include "platform/audio/AudioListener.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/io/Prefs.h"
#include "platform/services/AdService.h"
#include "scripts/GameKeys.h"
#include "scripts/Show.h"
#include "scripts/driving/SoundManager.h"
#include "scripts/menus/AdsManager.h"
#include "scripts/menus/GA_Analytics.h"
#include "scripts/state/Gameconstant.h"

#include <string>

namespace gb {

GB_DEFINE_COMPONENT(SceneCall)

namespace {

// The pause set by the gameplay's pause panel must not follow the player out of it.
void load(std::string_view scene) {
    SceneManager::LoadScene(scene);
    AudioListener::pause = false;
}

// Does nothing when there is no ad service, so the handlers can call it without a check.
void showInterstitial(int placement) {
    if (AdService* ads = Ads::Instance()) ads->ShowInterstitial(placement);
}

std::string levelText(std::string_view what) {
    return Gameconstant::PlayedName() + " " + std::string(what);
}

// An empty reference or an object without an Animation is passed over.
void playUp(const Ref<GameObject>& obj) {
    if (!obj) return;
    if (auto* anim = obj->GetComponent<Animation>()) anim->Play("up");
}

} // namespace

void SceneCall::describe(TypeInfo<SceneCall>& t) {
    t.field("img_btn", &SceneCall::img_btn);
    t.field("img_ster", &SceneCall::img_ster);
    t.field("loading", &SceneCall::loading, "loading screen with an Animation");
    t.field("soundmanager", &SceneCall::soundmanager);
    t.method("MainMenucall", &SceneCall::MainMenucall);
    t.method("MainMenucallPause", &SceneCall::MainMenucallPause);
    t.method("MainMenucallComplete", &SceneCall::MainMenucallComplete);
    t.method("MainMenucallFail", &SceneCall::MainMenucallFail);
    t.method("LevelSelectioncall", &SceneCall::LevelSelectioncall);
    t.method("LevelSelectioncallComplete", &SceneCall::LevelSelectioncallComplete);
    t.method("VehicleSelectionCall", &SceneCall::VehicleSelectionCall);
    t.method("ControlSceneCall", &SceneCall::ControlSceneCall);
    t.method("CombatCall", &SceneCall::CombatCall);
    t.method("LevelTemplatecall", &SceneCall::LevelTemplatecall);
    t.method("GamePlaycall", &SceneCall::GamePlaycall);
    t.method("butncntrl", &SceneCall::butncntrl);
    t.method("stercntrl", &SceneCall::stercntrl);
    t.method("tiltcntrl", &SceneCall::tiltcntrl);
}

// The control screen comes back showing the choice that stands.
void SceneCall::Start() {
    AudioListener::pause = false;
    GA_Analytics::LogScreen("Level Selection Screen");
    // Both pictures must be set; a scene that uses this component only for its other buttons skips
    // this step.
    if (img_btn && img_ster) showControls();
}

// The stored mode alone decides what shows, so at most one picture is on; a mode other than these
// two turns both off.
void SceneCall::showControls() {
    show(img_btn, Gameconstant::controls == ControlMode::Button);
    show(img_ster, Gameconstant::controls == ControlMode::Steering);
}

void SceneCall::MainMenucall() { load(keys::scene::MainMenu); }

void SceneCall::MainMenucallPause() {
    load(keys::scene::MainMenu);
    AddCalled = true;
    showInterstitial(2);
    Log::Debug("ON PAUSE INDEX : 2");
    GA_Analytics::LogEvent("Level Progression", levelText("Quit"), 0);
}

void SceneCall::MainMenucallComplete() {
    load(keys::scene::MainMenu);
    GA_Analytics::LogEvent("Complete Screen Navigation", levelText("Completed and Quit"), 0);
}

void SceneCall::MainMenucallFail() {
    load(keys::scene::MainMenu);
    GA_Analytics::LogEvent("Complete Screen Navigation", levelText("Failed and Quit"), 0);
}

void SceneCall::LevelSelectioncall() {
    load(keys::scene::LevelSelection);
    showInterstitial(1);
    Log::Debug("SELECTION SCENE INDEX : 1");
}

// The complete panel's Next leads on: the level selection comes up with the next level chosen.
void SceneCall::LevelSelectioncallComplete() {
    // Logged before the choice below can change, so the event is about the level just played.
    GA_Analytics::LogEvent("Complete Screen Navigation", levelText("Next Button Pressed"), 0);
    // A site task leads to the next task's scene and leaves the chosen story level alone.
    if (Gameconstant::siteTask) return load(Gameconstant::NextSiteTaskScene());
    const int next = Gameconstant::selectedlevel + 1;
    // The choice moves on only to a level that exists and is open. With level 3 selected and 4
    // stored as open, next is 4 and gets chosen; with 3 stored, level 3 stays selected. The choice
    // comes before the load so that the selection scene starts with it.
    if (next <= Gameconstant::kStoryLevels &&
        Prefs::GetInt(keys::pref::StoryLevels, 1, keys::pref::RecordMin, keys::pref::RecordMax) >= next)
        Gameconstant::ChooseStoryLevel(next);
    load(keys::scene::LevelSelection);
}

void SceneCall::VehicleSelectionCall() {
    load(keys::scene::VehicleSelection);
    // load lifts only the audio pause, so the time scale is set back to normal speed here.
    Time::timeScale = 1.0f;
}

void SceneCall::ControlSceneCall() { load(keys::scene::ControlSelection); }

void SceneCall::CombatCall() { load(keys::scene::Combat); }
void SceneCall::LevelTemplatecall() { load(keys::scene::LevelTemplate); }

void SceneCall::GamePlaycall() {
    AudioListener::pause = false;
    if (loading) {
        auto* anim = loading->GetComponent<Animation>();
        // Set before the object becomes active, so that activation can start the animation; the
        // check after it plays the animation only if that has not happened, which avoids starting
        // it twice.
        if (anim) anim->playAutomatically = true;
        loading->SetActive(true);
        if (anim && !anim->isPlaying()) anim->Play();
    }
    StartCoroutine(wait());
}

Routine SceneCall::wait() {
    // The zero-second wait is a suspension point between showing the loading screen and asking for
    // the scene.
    co_await WaitSeconds(0.0f);
    SceneManager::LoadSceneAsync(keys::scene::Gameplay);
}

void SceneCall::butncntrl() {
    Gameconstant::controls = ControlMode::Button;
    showControls();
}

void SceneCall::stercntrl() {
    Gameconstant::controls = ControlMode::Steering;
    showControls();
}

// Plays the "up" animation on both pictures; the control mode stays as it was.
void SceneCall::tiltcntrl() {
    playUp(img_ster);
    playUp(img_btn);
}

} // namespace gb
