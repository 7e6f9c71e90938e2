/*
 * Turns the crane's arrow to a new target once a collider tagged as the hook enters:
 * OnTriggerEnter picks the group by the selected level, and aimAtSecondOf looks up the target in
 * it.
 */
#include "scripts/state/ArrowSet.h"

#include "platform/core/Log.h"
#include "platform/physics/Collider.h"
#include "scripts/GameKeys.h"
#include "scripts/driving/LookAt.h"
#include "scripts/state/Gameconstant.h"
#include "scripts/state/levelManage.h"

namespace gb {

GB_DEFINE_COMPONENT(ArrowSet)

void ArrowSet::describe(TypeInfo<ArrowSet>& t) {
    t.field("lvlmng", &ArrowSet::lvlmng);
    t.field("levels", &ArrowSet::levels, "parent of the level groups");
}

void ArrowSet::OnTriggerEnter(Collider* other) {
    if (!other || !other->CompareTag(keys::tag::Hook)) return;
    if (Gameconstant::selectedlevel == 2) {
        Log::Debug("hook entered the arrow trigger");
        // Groups count from 0, so level 2 is child 1 and level 6 is child 5.
        aimAtSecondOf(1);
    }
    if (Gameconstant::selectedlevel == 6) aimAtSecondOf(5);
}

void ArrowSet::aimAtSecondOf(int group) {
    if (!lvlmng || !lvlmng->crane_Arrow || !levels) return;
    Transform* g = levels->transform()->GetChild(group);
    Transform* second = g ? g->GetChild(1) : nullptr;
    // Without a second child the arrow keeps its former target.
    if (second) lvlmng->crane_Arrow->target = second->gameObject();
}

} // namespace gb
