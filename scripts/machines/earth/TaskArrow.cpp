/*
 * Retargets the LookAt on a vehicle's arrow whenever the goal is enabled or disabled. An unset
 * vehicle, an absent arrow parent or a missing LookAt leaves the arrow's old target in place.
 */
#include "scripts/machines/earth/TaskArrow.h"

#include "scripts/GameKeys.h"
#include "scripts/driving/LookAt.h"

namespace gb {

GB_DEFINE_COMPONENT(TaskArrow)

void TaskArrow::describe(TypeInfo<TaskArrow>& t) {
    t.field("vehicle", &TaskArrow::vehicle, "the vehicle whose arrow turns to this goal");
    t.field("next", &TaskArrow::next, "where the arrow turns once this goal hides");
}

void TaskArrow::OnEnable() { aim(gameObject()); }

// Without a next goal the arrow keeps pointing at this one, even though it is hidden.
void TaskArrow::OnDisable() {
    if (next) aim(next.get());
}

void TaskArrow::aim(GameObject* goal) const {
    Transform* parent = vehicle ? vehicle->transform()->Find(keys::name::ArrowParent) : nullptr;
    Transform* arrow = parent ? parent->GetChild(0) : nullptr;
    if (LookAt* look = arrow ? arrow->gameObject()->GetComponent<LookAt>() : nullptr) look->target = goal;
}

} // namespace gb
