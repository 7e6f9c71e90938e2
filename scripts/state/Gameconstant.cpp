/*
 * Turns the static menu choices into control-mode text, the scene that follows a won task and the
 * name of the level played. The task number is not held here: it is read from the TaskLevel
 * preference on each call.
 */
#include "scripts/state/Gameconstant.h"

#include "platform/io/Prefs.h"
#include "scripts/GameKeys.h"

namespace gb {

const char* ControlModeName(ControlMode mode) { return mode == ControlMode::Button ? "Button" : "Steering"; }

std::optional<ControlMode> ParseControlMode(std::string_view text) {
    // Compares with ControlModeName itself, so both directions share one spelling; the match is
    // exact, including case.
    for (ControlMode mode : {ControlMode::Steering, ControlMode::Button})
        if (text == ControlModeName(mode)) return mode;
    return std::nullopt;
}

GB_DEFINE_COMPONENT(Gameconstant)

void Gameconstant::describe(TypeInfo<Gameconstant>&) {}

const char* Gameconstant::NextSiteTaskScene() {
    const int next = Prefs::GetInt(keys::pref::TaskLevel, 0, keys::pref::RecordMin, keys::pref::RecordMax);
    // After task 4 the record is 5 and play goes on; after task 5 it is 6 and the template
    // selection loads, as it does for 0.
    return next >= 1 && next <= kSiteTasks ? keys::scene::Gameplay : keys::scene::LevelTemplate;
}

std::string Gameconstant::PlayedName() {
    if (!siteTask) return "Level " + std::to_string(selectedlevel);
    return "Task " + std::to_string(Prefs::GetInt(keys::pref::TaskLevel, 0, keys::pref::RecordMin, keys::pref::RecordMax));
}

void Gameconstant::ResetStatics() {
    selectedlevel = 1;
    siteTask = false;
    controls = ControlMode::Steering;
}

} // namespace gb
