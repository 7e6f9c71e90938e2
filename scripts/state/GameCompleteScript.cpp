/*
 * Ends a level by showing one of three result panels with the final time and the score. Each
 * ending records its result with LevelEnding, hides the objective panel and copies the countdown
 * text; setScore then sets the time scale to 0. Only completion earns points and moves the stored
 * records on, and done keeps a repeated call from moving them twice. warningdialoge stands apart:
 * it closes the warning panel and lets time run again.
 */
#include "scripts/state/GameCompleteScript.h"

#include "platform/core/Time.h"
#include "platform/io/Prefs.h"
#include "scripts/GameKeys.h"
#include "platform/ui/Text.h"
#include "scripts/Show.h"
#include "scripts/driving/SoundManager.h"
#include "scripts/state/LevelEnding.h"
#include "scripts/state/LevelOutcome.h"
#include "scripts/state/Timer.h"

namespace gb {
namespace {

Text* textOf(const Ref<GameObject>& obj) { return obj ? obj->GetComponent<Text>() : nullptr; }

} // namespace

GB_DEFINE_COMPONENT(GameCompleteScript)

void GameCompleteScript::describe(TypeInfo<GameCompleteScript>& t) {
    t.field("levelcomp", &GameCompleteScript::levelcomp, "complete panel");
    t.field("levelfail", &GameCompleteScript::levelfail, "fail panel");
    t.field("timeup", &GameCompleteScript::timeup, "time-up panel");
    t.field("warning", &GameCompleteScript::warning);
    t.field("NextBtn", &GameCompleteScript::NextBtn);
    t.field("time", &GameCompleteScript::time, "level countdown");
    t.field("timer", &GameCompleteScript::timer, "HUD countdown text");
    t.field("timerTextFinal", &GameCompleteScript::timerTextFinal, "final time text");
    t.field("score", &GameCompleteScript::score, "score text");
    t.field("sound1", &GameCompleteScript::sound1);
    t.method("LevelComp", &GameCompleteScript::LevelComp);
    t.method("LevelFail", &GameCompleteScript::LevelFail);
    t.method("TimeUp", &GameCompleteScript::TimeUp);
    t.method("warningdialoge", &GameCompleteScript::warningdialoge);
}

void GameCompleteScript::setScore(int value) {
    show(score, true);
    if (Text* text = textOf(score)) text->text = std::to_string(value);
    Time::timeScale = 0.0f;
}

// The final time is the HUD text copied as it stands, not worked out again from the Timer. If
// either text is missing the copy is skipped, but the countdown is hidden all the same.
void GameCompleteScript::showFinalTime() {
    show(timerTextFinal, true);
    Text* shown = textOf(timerTextFinal);
    const Text* hud = textOf(timer);
    if (shown && hud) shown->text = hud->text;
    show(timer, false);
}

void GameCompleteScript::LevelComp() {
    LevelEnding::Record(LevelEnding::Result::Complete);
    if (sound1) sound1->stopbackgroundmusic();
    LevelOutcome::HideObjectivePanel();
    show(levelcomp, true);
    showFinalTime();
    // The cast drops any fraction of a second: 2 minutes and 30.7 seconds give (30 + 120) × 2 +
    // 180 = 480. With no timer bound both parts keep their earlier values, 0 at first, which score
    // 180.
    if (time) {
        secnd = static_cast<int>(time->sec);
        min = time->min;
    }
    scre = Score(secnd, min);
    if (!done) {
        if (const int unlocked = Prefs::GetInt(keys::pref::TaskUnlocked, 0, keys::pref::RecordMin, keys::pref::RecordMax); unlocked <= 10) Prefs::SetInt(keys::pref::TaskUnlocked, unlocked + 1);
        setScore(scre);
        // Reads the level just won, so it has to come before the next line: at 10 the next button
        // goes, and then the record moves on to 11.
        if (Prefs::GetInt(keys::pref::TaskLevel, 0, keys::pref::RecordMin, keys::pref::RecordMax) == 10) show(NextBtn, false);
        if (const int level = Prefs::GetInt(keys::pref::TaskLevel, 0, keys::pref::RecordMin, keys::pref::RecordMax); level <= 10) Prefs::SetInt(keys::pref::TaskLevel, level + 1);
        done = true;
    }
    if (sound1) sound1->playGameCompClip();
}

void GameCompleteScript::LevelFail() {
    LevelEnding::Record(LevelEnding::Result::Failed);
    if (sound1) sound1->stopbackgroundmusic();
    LevelOutcome::HideObjectivePanel();
    show(levelfail, true);
    showFinalTime();
    scre = 0;
    setScore(0);
    if (sound1) sound1->playGameOverClip();
}

void GameCompleteScript::TimeUp() {
    LevelEnding::Record(LevelEnding::Result::TimeUp);
    LevelOutcome::HideObjectivePanel();
    show(timeup, true);
    showFinalTime();
    scre = 0;
    setScore(0);
    if (sound1) sound1->stopbackgroundmusic();
    if (sound1) sound1->playGameOverClip();
}

void GameCompleteScript::warningdialoge() {
    if (sound1) sound1->playClickSound();
    show(warning, false);
    Time::timeScale = 1.0f;
}

} // namespace gb
