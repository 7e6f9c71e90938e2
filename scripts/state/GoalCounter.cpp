#include "scripts/state/GoalCounter.h"

#include "platform/ui/Text.h"

#include <string>

namespace gb {

GB_DEFINE_COMPONENT(GoalCounter)

void GoalCounter::describe(TypeInfo<GoalCounter>& t) {
    t.field("counter", &GoalCounter::counter, "gets count / goal");
    t.field("panel", &GoalCounter::panel, "shown while the level has a goal");
}

void GoalCounter::Report(int count, int goal) {
    if (count == count_ && goal == goal_) return;
    count_ = count;
    goal_ = goal;
    ++version_;
}

void GoalCounter::ResetStatics() {
    count_ = goal_ = 0;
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
    if (counter) counter->text = std::to_string(count_) + " / " + std::to_string(goal_);
}

} // namespace gb
