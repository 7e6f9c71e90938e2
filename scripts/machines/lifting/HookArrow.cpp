/*
 * Picks one target per frame from lists in order of priority, places the arrow's parent for it and
 * turns the arrow toward it. The parent is what moves, either to a point near the hook or back to
 * the place saved at the start, while the arrow itself only turns. An arrow outside the active
 * vehicle is left alone.
 */
#include "scripts/machines/lifting/HookArrow.h"

#include "platform/core/GameObject.h"
#include "scripts/GameKeys.h"
#include "scripts/driving/LookAt.h"

#include <algorithm>

namespace gb {

GB_DEFINE_COMPONENT(HookArrow)

void HookArrow::describe(TypeInfo<HookArrow>& t) {
    t.field("arrow", &HookArrow::arrow, "the crane's guidance arrow");
    t.field("hook", &HookArrow::hook);
    t.field("carried", &HookArrow::carried, "load models shown on the hook");
    t.field("loads", &HookArrow::loads, "the next load while the hook is empty");
    t.field("spots", &HookArrow::spots, "where a carried load goes");
    t.field("drives", &HookArrow::drives, "where the crane drives first");
    t.field("lift", &HookArrow::lift, "metres above the hook").range(0.0, 20.0).unit("m");
    t.field("lead", &HookArrow::lead, "metres toward the target").range(0.0, 20.0).unit("m");
}

namespace {

GameObject* firstShown(const std::vector<Ref<GameObject>>& list) {
    // The order of the list is the priority; unset entries and those hidden through a parent are
    // skipped.
    for (const Ref<GameObject>& g : list)
        if (g && g->activeInHierarchy()) return g.get();
    return nullptr;
}

} // namespace

void HookArrow::Start() {
    // Saved in local coordinates, so the place stays right wherever the machine has driven.
    if (Transform* parent = arrow ? arrow->transform()->parent() : nullptr) home_ = parent->localPosition();
}

glm::vec3 HookArrow::RideAt(glm::vec3 hookAt, glm::vec3 target) const {
    glm::vec2 flat{target.x - hookAt.x, target.z - hookAt.z};
    const float far = glm::length(flat);
    // The lead is level and never passes the target. With hook (0, 10, 0), target (6, 0, 8) and
    // both settings at 2.5, the distance is 10, the step (1.5, 2) and the result (1.5, 12.5, 2).
    // Below a millimetre the step is zero, which avoids dividing by zero.
    const glm::vec2 step = far > 1e-3f ? flat / far * std::min(lead, far) : glm::vec2(0.0f);
    return hookAt + glm::vec3(step.x, lift, step.y);
}

GameObject* HookArrow::Target(bool& drive) const {
    drive = true;
    // A shown drive target wins even while a load hangs on the hook.
    if (GameObject* g = firstShown(drives)) return g;
    drive = false;
    return firstShown(firstShown(carried) ? spots : loads);
}

bool HookArrow::active() const {
    // The tag may sit on the arrow itself or on an object above it.
    for (const Transform* t = arrow ? arrow->transform() : nullptr; t; t = t->parent())
        if (t->gameObject()->CompareTag(keys::tag::ActiveVehicle)) return true;
    return false;
}

// After the hook has moved: the arrow is placed and turned in the frame it is drawn.
void HookArrow::LateUpdate() {
    Transform* parent = arrow ? arrow->transform()->parent() : nullptr;
    if (!parent || !hook || !active()) return;
    bool drive = false;
    GameObject* target = Target(drive);
    // With nothing to point at, the arrow keeps its last place and direction.
    if (!target) return;
    arrow->target = target;
    if (drive) parent->setLocalPosition(home_);
    else parent->setPosition(RideAt(hook->transform()->position(), target->transform()->position()));
    // Must follow the move of the parent, as the direction depends on where the arrow now stands.
    arrow->transform()->LookAt(*target->transform());
}

} // namespace gb
