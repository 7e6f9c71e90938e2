#pragma once
// TaskArrow: on a site task's goal (a parking spot, a load, the ice field). When the goal
// shows, the guidance arrow of the vehicle that goes there (the first child of its
// "ArrowParent") turns to it; when the goal is reached and hides, the arrow turns to
// `next` where one is set. So each stage's arrow leads to the stage's goal.
#include "platform/reflect/TypeRegistry.h"

namespace gb {

class TaskArrow : public Component {
    GB_COMPONENT(TaskArrow, Component)
public:
    Ref<GameObject> vehicle;   // whose arrow turns here
    Ref<GameObject> next;      // where it turns once this goal hides (optional)

    void OnEnable() override;
    void OnDisable() override;

private:
    void aim(GameObject* goal) const;
};

} // namespace gb
