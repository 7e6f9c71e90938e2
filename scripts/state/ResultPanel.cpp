/*
 * Writes the result text each time the panel is enabled. For a win this is more than display:
 * building the lines compares the run with the stored records and saves new bests and stars
 * through Keep and KeepStars. Enabling the panel again with the same clock values therefore finds
 * them equal to the bests and no longer says "New best!".
 */
#include "scripts/state/ResultPanel.h"

#include "platform/io/Prefs.h"
#include "platform/ui/Text.h"
#include "scripts/GameKeys.h"
#include "scripts/Show.h"
#include "scripts/state/GameCompleteScript.h"
#include "scripts/state/GhostRecorder.h"
#include "scripts/state/LevelEnding.h"
#include "scripts/state/StarTimes.h"
#include "scripts/state/Timer.h"

#include <cmath>
#include <cstdio>
#include <utility>

namespace gb {

GB_DEFINE_COMPONENT(ResultPanel)

void ResultPanel::describe(TypeInfo<ResultPanel>& t) {
    t.field("kind", &ResultPanel::kind);
    t.field("summary", &ResultPanel::summary, "gets the panel's lines");
    t.field("timer", &ResultPanel::timer, "level countdown");
    t.field("reason", &ResultPanel::reason, "why a level failed when the failure gives no reason");
    t.field("replaces", &ResultPanel::replaces, "bare texts kept hidden while the panel shows");
    t.field("bestRun", &ResultPanel::bestRun, "keeps the run of a new best time, for its ghost");
}

std::string ResultPanel::Clock(int seconds) {
    // Negative input reads "00:00"; completeLines passes -1 here when there is no earlier best.
    // Minutes are not folded into hours, so 3700 gives "61:40".
    seconds = std::max(seconds, 0);
    char out[16];
    std::snprintf(out, sizeof out, "%02d:%02d", seconds / 60, seconds % 60);
    return out;
}

std::string ResultPanel::MachineName(const std::string& objectName) {
    static constexpr std::pair<const char*, const char*> kNames[] = {
        {"ArmyJeep", "jeep"}, {"Cutterexcavator", "cutter"}, {"Drillerexcavator", "driller"},
        {"Dumper", "dumper"}, {"Scoopexcavator", "excavator"}, {"ForkLifter", "fork lifter"},
        {"loader", "loader"}, {"MixerTruck", "mixer truck"}, {"MobileCrane", "mobile crane"},
        {"blowerTruck", "plow truck"}, {"crane2", "tow crane"}, {"TowerCrane", "tower crane"},
        {"RoadRoller", "road roller"},
    };
    // The whole name must match, including case; any other name becomes "machine".
    for (const auto& [object, shown] : kNames)
        if (objectName == object) return shown;
    return "machine";
}

ResultPanel::Best ResultPanel::Keep(const std::string& key, int value, bool higherIsBetter) {
    const int previous = Prefs::HasKey(key) ? Prefs::GetInt(key, -1) : -1;
    // The comparison is strict, so a tie keeps the old best. With 118 s stored, a run of 133 s
    // fails 133 < 118 and the line reads "best 01:58". A negative stored value counts as no best
    // at all.
    const bool beaten = previous < 0 || (higherIsBetter ? value > previous : value < previous);
    if (beaten) Prefs::SetInt(key, value);
    return {previous, beaten};
}

std::string ResultPanel::Line(const char* label, const std::string& value, const Best& best,
                              const std::string& previousShown) {
    std::string line = std::string(label) + ": " + value + "   ";
    if (!best.beaten) return line + "best " + previousShown;
    // With no earlier best, previousShown is only the formatted -1 and must not be printed.
    if (best.previous < 0) return line + "new best";
    return line + "new best (was " + previousShown + ")";
}

int ResultPanel::KeepStars(const std::string& record, int stars) {
    const std::string key = keys::pref::Stars + record;
    const int held = Prefs::GetInt(key, 0, 0, 3);
    if (stars <= held) return held;
    Prefs::SetInt(key, stars);
    return stars;
}

// A group without times of its own gives a win one star.
std::string ResultPanel::starsLine(const std::string& record, float seconds) {
    const StarTimes* times = StarTimes::For(record);
    const int stars = times ? times->Stars(seconds) : 1;
    // The line shows what this run earned, even when an earlier win keeps more stars in the
    // record.
    KeepStars(record, stars);
    return "Stars: " + StarTimes::Marks(stars);
}

void ResultPanel::OnEnable() {
    Text* out = summary.get();
    // Without a summary text no lines are built, so no best or star is stored either.
    if (!out) return;
    out->text = kind == ResultKind::Complete ? completeLines() : failLines();
}

void ResultPanel::LateUpdate() {
    // Repeated every frame, so a text that other code switches on while the panel shows is hidden
    // again.
    for (const Ref<GameObject>& r : replaces) show(r, false);
}

std::string ResultPanel::completeLines() const {
    const Timer* clock = timer.get();
    if (!clock) return {};
    // The shown and stored time is rounded, but the stars use the exact one: 90.4 s reads "01:30"
    // and still misses a three-star limit of 90.
    const int taken = static_cast<int>(std::lround(clock->playedSeconds()));
    const int secondsLeft = static_cast<int>(clock->sec) + 60 * clock->min;
    const int score = GameCompleteScript::Score(static_cast<int>(clock->sec), clock->min);
    const std::string& record = clock->record();
    // Less is better for time taken, more for time left and score. Each Keep also saves, so it
    // must run once per win and its result be reused below.
    const Best bestTaken = Keep(keys::pref::BestTime + record, taken, false);
    const Best bestLeft = Keep(keys::pref::BestTimeLeft + record, secondsLeft, true);
    const Best bestScore = Keep(keys::pref::BestScore + record, score, true);
    // Only time taken decides the ghost and the headline; a better score alone is marked just on
    // its own line.
    if (bestTaken.beaten && bestRun) bestRun->KeepBest();
    const std::string headline = bestTaken.beaten ? "New best!\n" : "";
    return headline + starsLine(record, clock->playedSeconds()) + "\n" +
           Line("Time taken", Clock(taken), bestTaken, Clock(bestTaken.previous)) + "\n" +
           Line("Time left", Timer::Format(clock->min, clock->sec), bestLeft, Clock(bestLeft.previous)) + "\n" +
           Line("Score", std::to_string(score), bestScore, std::to_string(bestScore.previous));
}

std::string ResultPanel::failLines() const {
    // A time-up ignores any recorded reason; a failure uses the first one recorded, then the
    // panel's own text.
    std::string why = kind == ResultKind::TimeUp ? "Time is up" : LevelEnding::Reason();
    if (why.empty()) why = reason;
    const Timer* clock = timer.get();
    if (!clock) return why;
    return why + "\nTime played: " + Clock(static_cast<int>(std::lround(clock->playedSeconds())));
}

} // namespace gb
