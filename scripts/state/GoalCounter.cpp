/*
 * Holds one count, goal and name for the whole process, so reporters need no reference to the HUD.
 * A change raises version_, and Update() redraws when the version on screen differs.
 */
#include "scripts/state/GoalCounter.h"

#include "platform/ui/Text.h"

#include <string>

namespace gb {

GB_DEFINE_COMPONENT(GoalCounter)

void GoalCounter::describe(TypeInfo<GoalCounter>& t) {
    t.field("counter", &GoalCounter::counter, "gets count / goal");
    t.field("panel", &GoalCounter::panel, "shown while the level has a goal");
    t.field("label", &GoalCounter::label, "gets what is counted");
    t.field("labelPanel", &GoalCounter::labelPanel, "shown while what is counted is named");
}

void GoalCounter::Report(int count, int goal, std::string_view what) {
    // An unchanged report leaves the version alone, so reporting every frame causes no redraw.
    if (count == count_ && goal == goal_ && what == what_) return;
    count_ = count;
    goal_ = goal;
    what_ = what;
    ++version_;
}

std::string GoalCounter::Shown() {
    const std::string numbers = std::to_string(count_) + " / " + std::to_string(goal_);
    return what_.empty() ? numbers : what_ + " " + numbers;
}

void GoalCounter::ResetStatics() {
    count_ = goal_ = 0;
    what_.clear();
    // Raised, not zeroed: a counter that had already drawn version 0 would otherwise miss the
    // reset.
    ++version_;
}

// A scene start forgets the last level's count before anything reports.
void GoalCounter::Awake() {
    ResetStatics();
    show();
}

void GoalCounter::Update() {
    if (shown_ != version_) show();
}

void GoalCounter::show() {
    shown_ = version_;
    // A goal of 0 hides the panel; its text still becomes "0 / 0".
    if (panel) panel->SetActive(goal_ > 0);
    if (counter) counter->text = std::to_string(count_) + " / " + std::to_string(goal_);
    if (label) label->text = what_;
    if (labelPanel) labelPanel->SetActive(!what_.empty());
}

} // namespace gb
