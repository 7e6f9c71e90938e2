/*
 * Runs a gameplay level from its opening objective through pausing to restart or exit. Start sets
 * up the steering controls and shows the objective panel, and Update closes that panel through
 * ok() once a key is pressed or play begins. PauseGame freezes time and audio and hides the
 * objective, and Play or StartGame undoes all of it. OnApplicationPause enters the same pause when
 * the player returns to the application. The time scale, the audio pause and the AddCalled flag
 * are shared beyond this object, so each way out of a pause has to restore them itself.
 */
#include "scripts/state/GameManager.h"

#include "platform/app/SceneManager.h"
#include "platform/audio/AudioListener.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Text.h"
#include "scripts/GameKeys.h"
#include "scripts/Show.h"
#include "scripts/driving/CarController.h"
#include "scripts/menus/AdsManager.h"
#include "scripts/menus/Add_MainMenu.h"
#include "scripts/menus/GA_Analytics.h"
#include "scripts/state/Gameconstant.h"

#include <algorithm>

namespace gb {
namespace {

void reloadCurrentScene() { SceneManager::LoadScene(SceneManager::GetActiveScene().buildIndex); }

} // namespace

GB_DEFINE_COMPONENT(GameManager)

void GameManager::describe(TypeInfo<GameManager>& t) {
    t.field("dialog_pause", &GameManager::dialog_pause, "pause panel");
    t.field("steering", &GameManager::steering, "steering wheel");
    t.field("left_btn", &GameManager::left_btn);
    t.field("right_btn", &GameManager::right_btn);
    t.field("objctv1", &GameManager::objctv1, "objective panel");
    t.field("objctv2", &GameManager::objctv2, "objective text");
    t.field("pauseObjective", &GameManager::pauseObjective, "repeats the objective while paused");
    t.method("PauseGame", &GameManager::PauseGame);
    t.method("Play", &GameManager::Play);
    t.method("StartGame", &GameManager::StartGame);
    t.method("TruckSelection", &GameManager::TruckSelection);
    t.method("ControlSelection_Sequnce", &GameManager::ControlSelection_Sequnce);
    t.method("RestartFunPause", &GameManager::RestartFunPause);
    t.method("RestartFunComplete", &GameManager::RestartFunComplete);
    t.method("RestartFunFail", &GameManager::RestartFunFail);
    t.method("Game_play", &GameManager::Game_play);
    t.method("MainMenu", &GameManager::MainMenu);
    t.method("ShowLevelOneObjective", &GameManager::ShowLevelOneObjective);
    t.method("HideObjectiveDialog", &GameManager::HideObjectiveDialog);
    t.method("ok", &GameManager::ok);
    t.method("RateUslink", &GameManager::RateUslink);
}

const char* GameManager::ObjectiveText(int level) {
    static constexpr const char* kLines[] = {
        "Use the road roller to plain the uneven area for construction.",
        "Excavate the area with excavator for the foundation pillars of supermarket.",
        "Place the pillars using mobile crane",
        "Drive the cement truck to the construction area and unload the cement at destination.",
        "Drive mixer truck to concrete mixture tank then drive back to construction area.",
        "Place shelves to pointed area by tower crane.",
        "Paint the parking area by roller of paint.",
        "Place the ceiling on the supermarket using tower crane.",
        "Place boxes in the shelves inside supermarket using fork lifter.",
    };
    // The table starts at level 2, so level 2 reads entry 0 and level 10 reads entry 8, the last.
    // This range must change together with the table.
    if (level < 2 || level > 10) return nullptr;
    return kLines[level - 2];
}

// Level start -------------------------------------------------------------------------

void GameManager::Start() {
    // The audio pause is static and may still be set from a pause in an earlier scene, so it is
    // cleared before play.
    AudioListener::pause = false;
    applyControls();
    // Level 1 gets its panel from ShowLevelOneObjective instead, and its text is not in the
    // ObjectiveText table.
    if (Gameconstant::selectedlevel != 1) StartCoroutine(objective());
    if (AdsManager* ads = AdsManager::Instance.get()) {
        ads->HideBanner();
        Log::Debug("HIDE BANNER");
    }
    GA_Analytics::LogScreen("Gameplay " + Gameconstant::PlayedName() + " Screen");
    GA_Analytics::LogEvent("Level Progression", Gameconstant::PlayedName() + " Started", 0);
}

// Any key but the pause keys and F11: driving, the tool levers, the horn all start play.
bool GameManager::ObjectiveKeyDown() {
    static constexpr Key kKept[] = {Key::P, Key::Escape, Key::GamepadStart, Key::F11};
    // One key outside the kept list is enough, even when a kept key goes down in the same frame.
    for (Key k : Input::KeysDown())
        if (std::ranges::find(kKept, k) == std::end(kKept)) return true;
    return false;
}

// The player starts to play: a pointer pressed on a driving control or a lever (not a button
// such as pause or camera, nor the panel itself), or the active machine driven by its pedals.
bool GameManager::playStarted() const {
    // While there are touches only the first one counts, and the mouse is read only when there are
    // none.
    const bool pressed = Input::touches().empty() ? Input::GetMouseButtonDown(0)
                                                  : Input::touches().front().phase == TouchPhase::Began;
    if (pressed) {
        const glm::vec2 at = Input::touches().empty() ? glm::vec2(Input::mousePosition()) : Input::touches().front().position;
        GameObject* top = EventSystem::RaycastTop(at);
        // Uses objctv1 without a null test; Update calls this only after checking that the panel
        // exists and is shown.
        const bool onPanel = top && (top == objctv1.get() || top->transform()->IsChildOf(objctv1->transform()));
        bool onButton = false;
        // Walks up through the parents because the ray may hit a label or image inside a button
        // rather than the object holding the Button.
        for (Transform* t = top ? top->transform() : nullptr; t && !onButton; t = t->parent())
            onButton = t->gameObject()->GetComponent<Button>() != nullptr;
        // A press that hits no UI at all does not count as starting to play.
        if (top && !onPanel && !onButton) return true;
    }
    GameObject* car = GameObject::FindWithTag(keys::tag::ActiveVehicle);
    const CarController* driven = car ? car->GetComponent<CarController>() : nullptr;
    // Power is tested as well as the throttle flag, so a machine already being driven counts even
    // when apply_gas is off.
    return driven && (driven->apply_gas || driven->power != 0.0f);
}

void GameManager::Update() {
    if (!objctv1 || !objctv1->activeInHierarchy()) return;
    // ok() sets the time scale to 1, so running it behind the pause panel would unfreeze the game
    // while the panel is still up.
    if (dialog_pause && dialog_pause->activeInHierarchy()) return;
    if (ObjectiveKeyDown() || playStarted()) ok();
}

// Nothing steers on the tower-crane levels (7 and 9): their steering controls stay hidden
// in either mode, as the level setup left them.
void GameManager::applyControls() {
    const int level = Gameconstant::selectedlevel;
    if (level == 7 || level == 9) {
        for (const auto* control : {&left_btn, &right_btn, &steering}) show(*control, false);
        return;
    }
    // The wheel and the pair of buttons exclude each other: the chosen mode shows one and hides
    // the other.
    const bool wheel = Gameconstant::controls == ControlMode::Steering;
    show(left_btn, !wheel);
    show(right_btn, !wheel);
    show(steering, wheel);
}

// A level without a line keeps whatever text the panel already has, but the panel is still shown.
// The co_await at the end is what makes this function a coroutine, as StartCoroutine needs;
// nothing follows the wait.
Routine GameManager::objective() {
    if (const char* line = ObjectiveText(Gameconstant::selectedlevel)) setObjectiveText(line);
    show(objctv1, true);
    co_await WaitSeconds(0.0f);
}

void GameManager::setObjectiveText(const char* line) {
    if (!objctv2) return;
    if (auto* text = objctv2->GetComponent<Text>()) text->text = line;
}

// Background and return ---------------------------------------------------------------

void GameManager::OnApplicationPause(bool pauseStatus) {
    // True means the application is going to the background; the work is done on the way back,
    // when the value is false.
    if (pauseStatus) return;
    // Tells a return from an ad apart from a return from elsewhere. The first return pauses, sets
    // the flag and asks for an ad; the return from that ad finds the flag set, clears it and
    // stops, so it does not bring up another ad. The return after that pauses again.
    if (AddCalled) {
        AddCalled = false;
        Log::Debug("COMING FROM AD !!!! ");
        return;
    }
    PauseGame();
    AddCalled = true;
    if (AdService* ads = Ads::Instance()) ads->ShowInterstitial(6);
    Log::Debug("HOME BUTTON !!!! ");
}

// Pause panel -------------------------------------------------------------------------

void GameManager::PauseGame() {
    Time::timeScale = 0.0f;
    show(dialog_pause, true);
    AudioListener::pause = true;
    repeatObjective();
    // Must be read before the panel is hidden on the next line. The or keeps an earlier true: a
    // second PauseGame during the same pause finds the panel already hidden and would otherwise
    // forget to bring it back.
    objectiveBeforePause_ = objectiveBeforePause_ || (objctv1 && objctv1->activeInHierarchy());
    show(objctv1, false);
    GA_Analytics::LogEvent("Screen Navigation", "Pause Button Pressed", 0);
}

void GameManager::Play() {
    Time::timeScale = 1.0f;
    show(dialog_pause, false);
    AudioListener::pause = false;
    restoreObjective();
    GA_Analytics::LogEvent("Screen Navigation", "Resume Button Pressed", 0);
}

// Resumes exactly as Play does, but without logging the resume event.
void GameManager::StartGame() {
    Time::timeScale = 1.0f;
    show(dialog_pause, false);
    AudioListener::pause = false;
    restoreObjective();
}

// The objective panel closes at the first key; the pause panel keeps its line for a second look.
void GameManager::repeatObjective() {
    if (!pauseObjective) return;
    const Text* line = objctv2 ? objctv2->GetComponent<Text>() : nullptr;
    // With no Text to copy from, the pause line is emptied so that it does not keep an old
    // objective.
    pauseObjective->text = line ? line->text : std::string();
}

void GameManager::restoreObjective() {
    if (objectiveBeforePause_) show(objctv1, true);
    // Cleared on every resume, so a later pause begun without the objective panel does not bring
    // it back.
    objectiveBeforePause_ = false;
}

// Only hides the pause panel: time and audio stay as they are, and the remembered objective is not
// restored.
void GameManager::TruckSelection() { show(dialog_pause, false); }
void GameManager::ControlSelection_Sequnce() { show(dialog_pause, false); }

void GameManager::RestartFunPause() {
    // Start clears the audio pause but not the time scale, so the zero left by PauseGame has to be
    // undone here or the reloaded level would begin frozen.
    Time::timeScale = 1.0f;
    reloadCurrentScene();
    AudioListener::pause = false;
    // Set before the ad is requested, so that coming back from it is taken as a return from an ad
    // and does not pause the restarted level.
    AddCalled = true;
    if (AdService* ads = Ads::Instance()) ads->ShowInterstitial(2);
    Log::Debug("ON PAUSE INDEX : 2");
    GA_Analytics::LogEvent("Level Progression", Gameconstant::PlayedName() + " Restarted", 0);
}

// Unlike the restart from the pause panel, this one and RestartFunFail request no ad and leave
// AddCalled alone; the two differ only in the event they log.
void GameManager::RestartFunComplete() {
    Time::timeScale = 1.0f;
    reloadCurrentScene();
    AudioListener::pause = false;
    GA_Analytics::LogEvent("Complete Screen Navigation", Gameconstant::PlayedName() + " Completed and Restarted", 0);
}

void GameManager::RestartFunFail() {
    Time::timeScale = 1.0f;
    reloadCurrentScene();
    AudioListener::pause = false;
    GA_Analytics::LogEvent("Complete Screen Navigation", Gameconstant::PlayedName() + " Failed and Restarted", 0);
}

void GameManager::Game_play() {
    // Drops a leftover ad mark, so the next return to the application pauses the game as usual.
    AddCalled = false;
    SceneManager::LoadScene(keys::scene::Gameplay);
}

// The build's main menu is "MainMenu"; the older name "Main_Menu" names no scene.
void GameManager::MainMenu() { SceneManager::LoadScene(keys::scene::MainMenu); }

// Objective panel ---------------------------------------------------------------------

void GameManager::ShowLevelOneObjective() {
    // Level 1 has its own constant because ObjectiveText returns null for it. The text is set
    // before the panel is shown, so an old line does not appear.
    setObjectiveText(kLevelOneObjective);
    show(objctv1, true);
}

// Leaves the time scale alone, unlike ok(), so it can hide the panel without ending a freeze.
void GameManager::HideObjectiveDialog() { show(objctv1, false); }

void GameManager::ok() {
    show(objctv1, false);
    Time::timeScale = 1.0f;
}

void GameManager::RateUslink() { Add_MainMenu::OpenSettingLink(keys::setting::GameUrl); }

} // namespace gb
