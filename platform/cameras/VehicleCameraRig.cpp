/*
 * Places a vehicle camera once a frame in the way the current mode asks for. LateUpdate switches
 * on the mode: fixed copies an anchor's pose, orbit computes a place from its angles, and smooth
 * follow shares FollowCamera's damping function. Modes keep no state of their own beyond the
 * fields, so changing mode takes effect at the next LateUpdate.
 */
#include "platform/cameras/VehicleCameraRig.h"

#include "platform/cameras/FollowCamera.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"

#include <algorithm>

namespace gb {

GB_DEFINE_COMPONENT(VehicleCameraRig)

void VehicleCameraRig::describe(TypeInfo<VehicleCameraRig>& t) {
    t.field("target", &VehicleCameraRig::target);
    t.field("mode", &VehicleCameraRig::mode);
    t.field("fixedTarget", &VehicleCameraRig::fixedTarget, "fixed-mode position");
    t.field("followDistance", &VehicleCameraRig::followDistance).range(0, 1000).unit("m");
    t.field("followHeight", &VehicleCameraRig::followHeight).range(-1000, 1000).unit("m");
    t.field("followHeightDamping", &VehicleCameraRig::followHeightDamping).range(0, 1000).unit("1/s");
    t.field("followRotationDamping", &VehicleCameraRig::followRotationDamping).range(0, 1000).unit("1/s");
    t.field("orbitDistance", &VehicleCameraRig::orbitDistance).range(0, 1000).unit("m");
    t.field("orbitYaw", &VehicleCameraRig::orbitYaw, "from behind the target").hint(FieldHint::Angle).range(-360, 360).unit("deg");
    t.field("orbitPitch", &VehicleCameraRig::orbitPitch, "above the horizon").range(-90, 90).hint(FieldHint::Angle);
    t.field("orbitMinPitch", &VehicleCameraRig::orbitMinPitch).range(-90, 90).hint(FieldHint::Angle);
    t.field("orbitMaxPitch", &VehicleCameraRig::orbitMaxPitch).range(-90, 90).hint(FieldHint::Angle);
    t.method("NextMode", &VehicleCameraRig::NextMode);
}

void VehicleCameraRig::NextMode() {
    mode = mode == CameraMode::Fixed ? CameraMode::SmoothFollow
         : mode == CameraMode::SmoothFollow ? CameraMode::Orbit
                                            : CameraMode::Fixed;
}

void VehicleCameraRig::Orbit(float yawDegrees, float pitchDegrees) {
    orbitYaw += yawDegrees;
    // With the default limits, 70 plus 20 stops at 80. The minimum must not exceed the maximum, as
    // std::clamp requires; yaw is left to run on past 360.
    orbitPitch = std::clamp(orbitPitch + pitchDegrees, orbitMinPitch, orbitMaxPitch);
}

void VehicleCameraRig::placeFixed() {
    const Transform* anchor = fixedTarget.get();
    if (!anchor) {
        // This runs every frame while the anchor is unset, hence a single warning; the camera
        // stays where it was.
        Log::WarnOnce(name() + ": camera rig in fixed mode has no fixed-mode position");
        return;
    }
    transform()->setPosition(anchor->position());
    transform()->setRotation(anchor->rotation());
}

void VehicleCameraRig::placeOrbit(const Transform& t) {
    // Clamped again because orbitPitch can be written directly, without going through Orbit().
    const float pitch = std::clamp(orbitPitch, orbitMinPitch, orbitMaxPitch);
    const glm::quat turn = Transform::EulerToQuat({pitch, t.eulerAngles().y + orbitYaw, 0.0f});
    // Stepping back along the turned forward axis puts yaw 0 behind the target. At pitch 20 and
    // distance 8 the camera sits about 2.7 m up and 7.5 m away.
    transform()->setPosition(t.position() - turn * glm::vec3(0, 0, 1) * orbitDistance);
    transform()->LookAt(t.position());
}

void VehicleCameraRig::LateUpdate() {
    const Transform* t = target.get();
    // Applies to fixed mode too, although that reads just fixedTarget.
    if (!t) return;
    switch (mode) {
    case CameraMode::Fixed: placeFixed(); break;
    case CameraMode::Orbit: placeOrbit(*t); break;
    case CameraMode::SmoothFollow:
        // Damping starts from the pose the previous mode left, so yaw and height glide over after
        // a switch, while the horizontal distance is met at once.
        transform()->setPosition(DampedFollowPosition(*transform(), *t, followDistance, followHeight,
                                                      followHeightDamping, followRotationDamping, Time::deltaTime));
        transform()->LookAt(t->position());
        break;
    }
}

} // namespace gb
