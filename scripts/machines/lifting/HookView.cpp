/*
 * Each frame puts its own object at the hook's position and, when a heading part is set, gives it
 * that part's yaw.
 */
#include "scripts/machines/lifting/HookView.h"

#include "platform/core/GameObject.h"

#include <cmath>

#include <glm/gtc/quaternion.hpp>

namespace gb {

GB_DEFINE_COMPONENT(HookView)

void HookView::describe(TypeInfo<HookView>& t) {
    t.field("hook", &HookView::hook);
    t.field("heading", &HookView::heading, "the slewing part whose yaw the view takes");
}

// Only the yaw: the view stays level however the hook swings.
void HookView::Update() {
    if (!hook) return;
    Transform* self = transform();
    self->setPosition(hook->transform()->position());
    if (!heading) return;
    const glm::vec3 f = heading->transform()->forward();
    // Angle from +Z towards +X: a forward of (0, 0, 1) gives 0 degrees, (1, 0, 0) gives 90.
    self->setRotation(glm::angleAxis(std::atan2(f.x, f.z), glm::vec3(0, 1, 0)));
}

} // namespace gb
