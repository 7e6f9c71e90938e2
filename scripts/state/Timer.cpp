/*
 * Runs the level countdown and raises time-up. Start sets the clock and the record name; each
 * Update then checks for an ended level, raises time-up if the last frame left 0:00, counts, rolls
 * the minute over and writes the text. counting gathers the reasons to stand still, and
 * LevelEnding is the shared state that tells the timer the level is over.
 */
#include "scripts/state/Timer.h"

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/io/Prefs.h"
#include "platform/ui/Text.h"
#include "scripts/Show.h"
#include "scripts/GameKeys.h"
#include "scripts/state/GameCompleteScript.h"
#include "scripts/state/Gameconstant.h"
#include "scripts/state/LevelEnding.h"

#include <algorithm>

namespace gb {

GB_DEFINE_COMPONENT(Timer)

void Timer::describe(TypeInfo<Timer>& t) {
    t.field("text", &Timer::text, "countdown text");
    t.field("sec", &Timer::sec, "seconds; reset to 59 at start").range(0, 60).unit("s");
    t.field("min", &Timer::min, "minutes; reset to 9 at start").range(0, 99).unit("min");
    t.field("gamecompscript", &Timer::gamecompscript);
    t.field("startAtGo", &Timer::startAtGo, "count from StartClock (the intro's GO), not from scene start");
    t.field("holds", &Timer::holds, "the count stands while any of these is shown");
    t.method("StartClock", &Timer::StartClock);
}

void Timer::Start() {
    sec = 59.0f;
    min = 9;
    // Start overwrites this flag, so with startAtGo on, StartClock must come after Start to have
    // effect.
    started_ = !startAtGo;
    played_ = 0.0f;
    record_ = Gameconstant::siteTask
                  ? "task" + std::to_string(Prefs::GetInt(keys::pref::TaskLevel, 0, keys::pref::RecordMin, keys::pref::RecordMax))
                  : "level" + std::to_string(Gameconstant::selectedlevel);
}

void Timer::StartClock() { started_ = true; }

void Timer::OnApplicationPause(bool pauseStatus) { backgrounded_ = pauseStatus; }

// Empty entries in holds are skipped, and a hold whose parent is hidden does not stop the count.
bool Timer::counting() const {
    if (!started_ || backgrounded_) return false;
    return std::ranges::none_of(holds, [](const Ref<GameObject>& h) { return h && h->activeInHierarchy(); });
}

// Seconds are cut, not rounded: 8 and 5.9 give "08:05". The pad tests the uncut value, which
// agrees with the cut one: 9.7 gives "09".
std::string Timer::Format(int min, float sec) {
    if (min < 0) return {};
    const std::string whole = std::to_string(static_cast<int>(sec));
    const char* pad = sec < 10.0f ? "0" : "";
    if (min > 0) return "0" + std::to_string(min) + ":" + pad + whole;
    return std::string("00:") + pad + whole;
}

// However the level ended, its countdown's text goes: the ending also hides the object this
// timer sits on in the gameplay scene, which stops the count.
void Timer::OnDisable() { hideAtEnd(); }

bool Timer::hideAtEnd() {
    if (LevelEnding::Get() == LevelEnding::Result::None) return false;
    show(text, false);
    return true;
}

void Timer::Update() {
    if (hideAtEnd() || timeUpRaised_) return;
    // Tested before counting, so "00:00" is displayed for a frame before time-up is raised. Whole
    // seconds are compared, so anything below 1 s counts as 0.
    if (min == 0 && static_cast<int>(sec) == 0) {
        timeUpRaised_ = true;
        LevelEnding::Record(LevelEnding::Result::TimeUp);
        if (gamecompscript) gamecompscript->TimeUp();
    }
    if (sec > 0.0f && counting()) {
        sec -= Time::deltaTime;
        // Grows only with the countdown, so held or background time stays out of playedSeconds.
        played_ += Time::deltaTime;
    }
    // Rolls over before the text is written, so 09:01 is followed by 08:59 and 09:00 is not
    // displayed.
    if (static_cast<int>(sec) == 0 && min > 0) {
        sec = 59.0f;
        --min;
    }
    if (min < 0 || !text) return;
    if (auto* label = text->GetComponent<Text>()) label->text = Format(min, sec);
}

} // namespace gb
