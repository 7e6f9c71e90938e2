/*
 * Plays the end of a level as one coroutine: the camera fades run first, then everything else
 * happens in one frame, from hiding the objective panel to the ad request and the analytics. The
 * form picks the steps and the targets name the objects they act on. The level is read from
 * Gameconstant only after the waits, so selectedlevel must still be the level played by then.
 */
#include "scripts/state/LevelOutcome.h"

#include "platform/anim/CameraFade.h"
#include "platform/core/Log.h"
#include "platform/io/Prefs.h"
#include "scripts/GameKeys.h"
#include "scripts/Show.h"
#include "scripts/menus/AdsManager.h"
#include "scripts/menus/GA_Analytics.h"
#include "scripts/state/Gameconstant.h"
#include "scripts/state/LevelEnding.h"
#include "scripts/state/SupermarketGrowth.h"

#include <climits>
#include <string>

namespace gb {
namespace {

constexpr const char* kObjectivePanel = "ObjectivePanel";

void hideActiveVehicle() {
    if (GameObject* car = GameObject::FindWithTag(keys::tag::ActiveVehicle)) car->SetActive(false);
}

bool towerCraneLevel() { return Gameconstant::selectedlevel == 7 || Gameconstant::selectedlevel == 9; }

void requestInterstitial(OutcomeKind kind) {
    const int placement = kind == OutcomeKind::Success ? 3 : 4;
    AddCalled = true;
    if (AdService* ads = Ads::Instance()) ads->ShowInterstitial(placement);
    Log::Debug(std::string(kind == OutcomeKind::Success ? "ON SUCCESS INDEX : " : "ON FAILURE INDEX : ") +
              std::to_string(placement));
}

void report(OutcomeKind kind) {
    const std::string level = Gameconstant::PlayedName();
    const bool success = kind == OutcomeKind::Success;
    GA_Analytics::LogScreen("Gameplay " + level + (success ? " Complete Screen" : " Failed Screen"));
    GA_Analytics::LogEvent("Level Progression", level + (success ? " Successful" : " Failed"), 0);
}

} // namespace

void LevelOutcome::HideObjectivePanel() {
    if (GameObject* panel = GameObject::Find(kObjectivePanel)) panel->SetActive(false);
}

// Any number above ten already opens every level and is kept; one below 0 is damage, read as 0.
void LevelOutcome::RecordProgress() {
    const int levelno = Prefs::GetInt(keys::pref::StoryLevels, 0, keys::pref::RecordMin, INT_MAX);
    // Finishing level 3 with 3 stored gives 2 < 3 and stores 4; with 4 stored, 3 < 3 fails, so
    // replaying an old level lowers nothing.
    if (levelno - 1 < Gameconstant::selectedlevel) Prefs::SetInt(keys::pref::StoryLevels, Gameconstant::selectedlevel + 1);
}

// Both parameters are copied into the coroutine, but t.reported stays a raw pointer, so the
// owner's flag must outlive the waits.
Routine LevelOutcome::Run(OutcomeForm form, OutcomeTargets t) {
    CameraFade::Add();
    if (form.fades == OutcomeFades::Mixer) {
        CameraFade::From(2.0f, 2.0f);
        CameraFade::Add();
        CameraFade::To(0.0f, 1.0f);
        co_await WaitSeconds(7.0f);
    } else {
        CameraFade::To(1.4f, 5.0f);
        co_await WaitSeconds(2.0f);
        // The wait is shorter than the first fade: this one is requested 3 s before the first
        // one's 5 s are up.
        CameraFade::Add();
        CameraFade::To(0.0f, 5.0f);
    }

    HideObjectivePanel();
    show(t.panel, true);
    LevelEnding::Record(form.kind == OutcomeKind::Success ? LevelEnding::Result::Complete : LevelEnding::Result::Failed);
    show(t.sound, false);
    const bool hideNow = form.vehicle == VehicleHiding::Always ||
                         (form.vehicle == VehicleHiding::UnlessTowerCrane && !towerCraneLevel());
    if (hideNow) hideActiveVehicle();
    if (form.hideProgressBar) show(t.progressBg, false);
    if (form.recordProgress) RecordProgress();
    // Not tied to recordProgress: ForkLifter.Complete leaves the level record alone and still
    // counts as a story win.
    if (form.kind == OutcomeKind::Success) SupermarketGrowth::RecordStoryWin(Gameconstant::selectedlevel);

    // A repeated run has already shown its panel and recorded progress; only the ad, the reports
    // and a Last vehicle hiding are skipped.
    if (form.reportOnce && t.reported) {
        if (*t.reported) co_return;
        *t.reported = true;
    }
    requestInterstitial(form.kind);
    report(form.kind);
    if (form.vehicle == VehicleHiding::Last) hideActiveVehicle();
}

} // namespace gb
