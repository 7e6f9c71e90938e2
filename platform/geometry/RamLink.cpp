/*
 * Poses a ram in the late pass: LateUpdate takes the world span between the pins, turns its
 * direction into a rotation through aimed and its length into the rod's slide through Extension.
 */
#include "platform/geometry/RamLink.h"

#include <algorithm>
#include <glm/gtc/quaternion.hpp>

namespace gb {

GB_DEFINE_COMPONENT(RamLink)

void RamLink::describe(TypeInfo<RamLink>& t) {
    t.field("anchorA", &RamLink::anchorA, "the barrel's pin");
    t.field("anchorB", &RamLink::anchorB, "the rod's pin");
    t.field("rod", &RamLink::rod, "the child that slides out of the barrel");
    t.field("barrelLength", &RamLink::barrelLength).range(0.05, 50).unit("m");
    t.field("stroke", &RamLink::stroke).range(0.05, 0.95);
}

float RamLink::Extension(float distance) const {
    // A 2 m barrel with stroke 0.5 and pins 2.6 m apart gives 0.6; at 4 m it stops at 1.
    return std::clamp(distance - barrelLength, 0.0f, barrelLength * stroke);
}

namespace {

// A turn whose Z axis is forward and whose X axis is the nearest to pin.
glm::quat aimed(const glm::vec3& forward, const glm::vec3& pin, const glm::vec3& fallback) {
    glm::vec3 x = pin - forward * glm::dot(pin, forward);
    // If the pin lies along forward, nothing is left to normalize, so the fallback takes over.
    if (glm::dot(x, x) < 1e-8f) x = fallback - forward * glm::dot(fallback, forward);
    x = glm::normalize(x);
    return glm::quat_cast(glm::mat3(x, glm::cross(forward, x), forward));
}

} // namespace

void RamLink::LateUpdate() {
    const Transform* a = anchorA.get();
    const Transform* b = anchorB.get();
    if (!a || !b) return;
    const glm::vec3 from = a->position(), span = b->position() - from;
    const float distance = glm::length(span);
    Transform* self = transform();
    self->setPosition(from);
    // Pins at the same spot give no direction, so the old rotation stays.
    if (distance > 1e-5f) self->setRotation(aimed(span / distance, a->right(), a->up()));
    if (Transform* r = rod.get()) r->setLocalPosition({0, 0, Extension(distance)});
}

} // namespace gb
