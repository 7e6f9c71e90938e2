#include "scripts/state/GoalCounter.h"

#include "platform/ui/Text.h"

#include <string>

namespace gb {

GB_DEFINE_COMPONENT(GoalCounter)

void GoalCounter::describe(TypeInfo<GoalCounter>& t) {
    t.field("counter", &GoalCounter::counter, "gets count / goal");
    t.field("panel", &GoalCounter::panel, "shown while the level has a goal");
}

void GoalCounter::Report(int count, int goal, const char* label) {
    if (count == count_ && goal == goal_ && label_ == label) return;
    count_ = count;
    goal_ = goal;
    label_ = label;
    ++version_;
}

std::string GoalCounter::Shown() {
    const std::string numbers = std::to_string(count_) + " / " + std::to_string(goal_);
    return label_.empty() ? numbers : label_ + " " + numbers;
}

void GoalCounter::ResetStatics() {
    count_ = goal_ = 0;
    label_.clear();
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
    if (panel) panel->SetActive(goal_ > 0);
    if (counter) counter->text = Shown();
}

} // namespace gb
