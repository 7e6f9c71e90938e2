#pragma once
// GoalCounter: the HUD's count of how far the level's goal is ("8 / 22"). Whatever counts a
// level's goal reports to it, and may say what it counts ("SHELVES PLACED"); the counter
// shows while a goal is set and hides otherwise.
//
//   GoalCounter::Report(count, kRepairGoal);
//   GoalCounter::Report(placed, kLoads, "SHELVES PLACED");
#include "platform/reflect/TypeRegistry.h"

#include <string>
#include <string_view>

namespace gb {

class Text;

class GoalCounter : public Component {
    GB_COMPONENT(GoalCounter, Component)
public:
    Ref<Text> counter;          // gets "label count / goal"
    Ref<GameObject> panel;      // shown while the level has a goal
    Ref<Text> label;            // gets what is counted
    Ref<GameObject> labelPanel; // shown while the reporter names what it counts

    static void Report(int count, int goal, std::string_view what = {});
    static std::string Shown();   // what the counter says: what is counted, then "count / goal"
    static int count() { return count_; }
    static int goal() { return goal_; }
    static void ResetStatics();

    void Awake() override;
    void Update() override;

private:
    void show();

    static inline int count_ = 0, goal_ = 0, version_ = 0;
    static inline std::string what_;
    int shown_ = -1;            // the version on screen
};

} // namespace gb
