#pragma once
// GoalCounter: the HUD's count of how far the level's goal is ("Patches 8 / 22"). Whatever
// counts a level's goal reports to it, naming what it counts so the number explains itself;
// the counter shows while a goal is set and hides otherwise.
//
//   GoalCounter::Report(count, kRepairGoal, "Patches");
#include "platform/reflect/TypeRegistry.h"

#include <string>

namespace gb {

class Text;

class GoalCounter : public Component {
    GB_COMPONENT(GoalCounter, Component)
public:
    Ref<Text> counter;          // gets "label count / goal"
    Ref<GameObject> panel;      // shown while the level has a goal

    static void Report(int count, int goal, const char* label = "");
    static std::string Shown();   // the counter's text
    static int count() { return count_; }
    static int goal() { return goal_; }
    static void ResetStatics();

    void Awake() override;
    void Update() override;

private:
    void show();

    static inline int count_ = 0, goal_ = 0, version_ = 0;
    static inline std::string label_;
    int shown_ = -1;            // the version on screen
};

} // namespace gb
