#pragma once
// ArrowSet: a trigger where the crane hook passes; on levels 2 and 6 it re-aims the
// crane's guidance arrow at the second object of that level's group.
#include "platform/reflect/TypeRegistry.h"

namespace gb {

class levelManage;

class ArrowSet : public Component {
    GB_COMPONENT(ArrowSet, Component)
public:
    Ref<levelManage> lvlmng;   // whose crane_Arrow is re-aimed
    Ref<GameObject> levels;    // parent of the level groups; child i holds level i + 1

    void OnTriggerEnter(Collider* other) override;

private:
    void aimAtSecondOf(int group);
};

} // namespace gb
