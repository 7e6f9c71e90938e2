/*
 * Eases a camera to a place behind and above its target. LateUpdate picks the damping rates,
 * DampedFollowPosition works out the place from the camera's present pose, and LookAt aims it. The
 * pose itself is the damping state, so moving the camera from elsewhere changes where the next
 * step starts.
 */
#include "platform/cameras/FollowCamera.h"

#include "platform/core/Time.h"

#include <algorithm>
#include <cmath>

namespace gb {
namespace {

// Moves angle a toward b by the fraction t along the shorter way round, in degrees.
float lerpAngle(float a, float b, float t) {
    // From 350 to 10 the difference is -340, which becomes 20, so the turn crosses 0 instead of
    // going back round.
    float delta = std::fmod(b - a, 360.0f);
    if (delta < 0.0f) delta += 360.0f;
    if (delta > 180.0f) delta -= 360.0f;
    return a + delta * std::clamp(t, 0.0f, 1.0f);
}

} // namespace

GB_DEFINE_COMPONENT(FollowCamera)

void FollowCamera::describe(TypeInfo<FollowCamera>& t) {
    t.field("target", &FollowCamera::target);
    t.field("distance", &FollowCamera::distance, "metres behind").range(0, 1000).unit("m");
    t.field("height", &FollowCamera::height, "metres above").range(-1000, 1000).unit("m");
    t.field("heightDamping", &FollowCamera::heightDamping, "per second").range(0, 1000).unit("1/s");
    t.field("rotationDamping", &FollowCamera::rotationDamping, "per second").range(0, 1000).unit("1/s");
}

glm::vec3 DampedFollowPosition(const Transform& camera, const Transform& target, float distance, float height,
                               float heightDamping, float rotationDamping, float dt) {
    const float wantedYaw = target.eulerAngles().y;
    const float wantedHeight = target.position().y + height;
    const float yaw = lerpAngle(camera.eulerAngles().y, wantedYaw, rotationDamping * dt);
    const float currentHeight = camera.position().y;
    // Rate 2 over 0.1 s closes a fifth of the gap; the clamp stops a long frame from overshooting.
    const float y = currentHeight + (wantedHeight - currentHeight) * std::clamp(heightDamping * dt, 0.0f, 1.0f);
    const glm::vec3 behind = Transform::EulerToQuat({0.0f, yaw, 0.0f}) * glm::vec3(0, 0, 1) * distance;
    glm::vec3 p = target.position() - behind;
    // `behind` is level, so the damped height simply replaces y.
    p.y = y;
    return p;
}

void FollowCamera::LateUpdate() {
    const Transform* t = target.get();
    if (!t) return;
    Transform* self = transform();
    // Damping rates of 1 over one second reach the wanted place at once.
    const float dt = cut_ ? 1.0f : Time::deltaTime;
    const float hd = cut_ ? 1.0f : heightDamping, rd = cut_ ? 1.0f : rotationDamping;
    // Cleared after the target check, so a cut asked for without a target waits for one.
    cut_ = false;
    self->setPosition(DampedFollowPosition(*self, *t, distance, height, hd, rd, dt));
    // Aim after moving: the direction depends on the new position, and the resulting yaw is where
    // the next frame's damping starts.
    self->LookAt(t->position());
}

} // namespace gb
