#pragma once
// LevelOutcome: the level-success and level-failure sequences (camera fade, result panel,
// the "levelno" record, interstitial, analytics) as one routine with options. Each owner
// runs its own form, listed by name in kOutcomeOwners:
//
//   StartCoroutine(LevelOutcome::Run(LevelOutcome::Of("Submitted.complete"),
//                                    {dialog_cmplt, sound_GP, image_bg}));
//
// The standard form: add the fade, fade to 1.4 over 5 s, wait 2 s, add the fade, fade to 0
// over 5 s; then in one frame: show the panel, hide the sound object, hide the active
// vehicle, hide the progress bar background, record progress, set AddCalled and request
// interstitial 3 (success) or 4 (failure), report the screen and the event.
#include "platform/core/GameObject.h"
#include "platform/core/Routine.h"

#include <string_view>

namespace gb {

enum class OutcomeKind { Success, Failure };
enum class OutcomeFades {
    Standard,   // to 1.4 over 5 s, wait 2 s, to 0 over 5 s
    Mixer,      // from 2 over 2 s, to 0 over 1 s, wait 7 s; nothing after the wait
};
enum class VehicleHiding {
    None,
    UnlessTowerCrane,   // after the panel, except in levels 7 and 9
    Always,             // after the panel, in every level
    Last,               // after the reports, in every level
};

struct OutcomeForm {
    OutcomeKind kind = OutcomeKind::Success;
    OutcomeFades fades = OutcomeFades::Standard;
    VehicleHiding vehicle = VehicleHiding::None;
    bool hideProgressBar = false;
    bool recordProgress = false;   // "levelno" = selectedlevel + 1 when "levelno" - 1 < selectedlevel
    bool reportOnce = false;       // interstitial and reports only while the owner's flag is clear
};

struct OutcomeOwner {
    std::string_view name;
    OutcomeForm form;
};

inline constexpr OutcomeOwner kOutcomeOwners[] = {
    {"LevelComplete.complete", {OutcomeKind::Success, OutcomeFades::Standard, VehicleHiding::UnlessTowerCrane, true, true, false}},
    {"LevelComplete.fail", {OutcomeKind::Failure, OutcomeFades::Standard, VehicleHiding::None, true, false, false}},
    {"Submitted.complete", {OutcomeKind::Success, OutcomeFades::Standard, VehicleHiding::Always, true, true, false}},
    {"Submitted.fail", {OutcomeKind::Failure, OutcomeFades::Standard, VehicleHiding::Always, true, false, false}},
    {"lvl_fail.fail", {OutcomeKind::Failure, OutcomeFades::Standard, VehicleHiding::None, false, false, false}},
    {"ScoopWorking.Complete", {OutcomeKind::Success, OutcomeFades::Standard, VehicleHiding::Always, false, true, true}},
    {"ForkLifter.Complete", {OutcomeKind::Success, OutcomeFades::Standard, VehicleHiding::Last, false, false, false}},
    {"MixerTruckParking.complete", {OutcomeKind::Success, OutcomeFades::Mixer, VehicleHiding::None, false, true, false}},
    {"RepairRoad.complete", {OutcomeKind::Success, OutcomeFades::Standard, VehicleHiding::Always, false, true, false}},
};

// What one run acts on; an empty reference skips its step.
struct OutcomeTargets {
    Ref<GameObject> panel;        // complete or fail panel, shown
    Ref<GameObject> sound;        // gameplay sound object, hidden
    Ref<GameObject> progressBg;   // delivery progress bar background, hidden
    bool* reported = nullptr;     // reportOnce: the owner's flag, set by the first run
};

struct LevelOutcome {
    // The form of an owner in kOutcomeOwners; an unknown name does not compile.
    static consteval const OutcomeForm& Of(std::string_view owner) {
        for (const OutcomeOwner& o : kOutcomeOwners)
            if (o.name == owner) return o.form;
        throw "no such sequence owner";
    }

    static Routine Run(OutcomeForm form, OutcomeTargets targets);

    // A result panel never draws over the objective panel: it goes first.
    static void HideObjectivePanel();

    // "levelno" = selectedlevel + 1 when "levelno" - 1 < selectedlevel; never lowered.
    static void RecordProgress();
};

} // namespace gb
