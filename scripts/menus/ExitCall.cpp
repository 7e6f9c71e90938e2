/*
 * Turns the back key into an exit question and handles its answers. Update offers the key to the
 * settings panel before calling ask, which opens the dialog; quit and no then act on the choice.
 * The dialog's own active flag is the sole record that the question is open.
 */
#include "scripts/menus/ExitCall.h"

#include "platform/app/Platform.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/services/AdService.h"
#include "scripts/driving/SoundManager.h"
#include "scripts/menus/GA_Analytics.h"
#include "scripts/menus/SettingsPanel.h"

namespace gb {

GB_DEFINE_COMPONENT(ExitCall)

void ExitCall::describe(TypeInfo<ExitCall>& t) {
    t.field("dialog_exit", &ExitCall::dialog_exit, "exit confirmation panel");
    t.field("refSoundManager", &ExitCall::refSoundManager);
    t.method("ask", &ExitCall::ask);
    t.method("quit", &ExitCall::quit);
    t.method("no", &ExitCall::no);
}

void ExitCall::Update() {
    if (!Input::GetKeyDown(Key::Escape)) return;
    if (SettingsPanel::TakeBackKey()) return;
    ask();
}

void ExitCall::ask() {
    if (!dialog_exit) { Log::WarnOnce("ExitCall: no dialog_exit; the back key does nothing"); return; }
    // A repeated back press ends here, so it brings no second click, interstitial or screen
    // report, and the dialog stays open.
    if (dialog_exit->activeSelf()) return;
    if (refSoundManager) refSoundManager->playClickSound();
    // The dialog opens before the interstitial is requested and does not depend on an ad service
    // being present.
    dialog_exit->SetActive(true);
    if (AdService* ads = Ads::Instance()) ads->ShowInterstitial(0);
    Log::Debug("APP EXIT INDEX : 0");
    GA_Analytics::LogScreen("Exit Screen");
}

// The event goes after the quit request; where quitting is immediate it may never be sent.
void ExitCall::quit() {
    Platform::Quit();
    GA_Analytics::LogEvent("Game Exit Navigation", "Yes Button Pressed", 0);
}

void ExitCall::no() {
    if (dialog_exit) dialog_exit->SetActive(false);
    GA_Analytics::LogEvent("Game Exit Navigation", "No Button Pressed", 0);
}

} // namespace gb
