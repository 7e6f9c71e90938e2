/*
 * Keeps the goal count in statics, so a reporter needs no reference to the HUD, and redraws by
 * version number: Report raises it only when a value changes, and Update rewrites the text when
 * the version on screen differs.
 */
#include "scripts/state/LevelProgress.h"

#include "platform/ui/Text.h"

#include <string>

namespace gb {

GB_DEFINE_COMPONENT(LevelProgress)

void LevelProgress::describe(TypeInfo<LevelProgress>& t) {
    t.field("counter", &LevelProgress::counter, "gets count / goal");
    t.field("panel", &LevelProgress::panel, "shown while the level has a goal");
}

void LevelProgress::Report(int count, int goal) {
    if (count == count_ && goal == goal_) return;
    count_ = count;
    goal_ = goal;
    ++version_;
}

void LevelProgress::ResetStatics() {
    count_ = goal_ = 0;
    // Raised even when both values were already zero, so a live counter redraws.
    ++version_;
}

// A scene start forgets the last level's count before anything reports.
void LevelProgress::Awake() {
    ResetStatics();
    show();
}

void LevelProgress::Update() {
    if (shown_ != version_) show();
}

void LevelProgress::show() {
    shown_ = version_;
    if (panel) panel->SetActive(goal_ > 0);
    if (counter) counter->text = std::to_string(count_) + " / " + std::to_string(goal_);
}

} // namespace gb
