#pragma once
// VehicleCameraRig: a vehicle camera with three modes, placed in the late pass.
//
//   Fixed         takes the pose of `fixedTarget`, a point carried by the vehicle
//   SmoothFollow  follows behind and above like FollowCamera
//   Orbit         circles the target at `orbitDistance`; orbitYaw is relative to the
//                 target's heading; the game's drag handling writes orbitYaw/orbitPitch
//                 or calls Orbit()
#include "platform/reflect/TypeRegistry.h"

namespace gb {

enum class CameraMode { Fixed, SmoothFollow, Orbit };
template <> struct EnumNames<CameraMode> {
    static constexpr std::array<const char*, 3> names = {"Fixed", "SmoothFollow", "Orbit"};
};

class VehicleCameraRig : public Component {
    GB_COMPONENT(VehicleCameraRig, Component)
public:
    Ref<Transform> target;
    CameraMode mode = CameraMode::SmoothFollow;
    Ref<Transform> fixedTarget;          // fixed-mode position
    float followDistance = 8.0f;         // metres
    float followHeight = 3.0f;           // metres
    float followHeightDamping = 2.0f;    // per second
    float followRotationDamping = 3.0f;  // per second
    float orbitDistance = 8.0f;          // metres
    float orbitYaw = 0.0f;               // degrees from behind the target
    float orbitPitch = 20.0f;            // degrees above the horizon
    float orbitMinPitch = -5.0f;         // degrees
    float orbitMaxPitch = 80.0f;         // degrees

    void SetMode(CameraMode m) { mode = m; }
    void NextMode();                     // fixed → smooth follow → orbit → fixed
    void Orbit(float yawDegrees, float pitchDegrees);   // adds, pitch clamped

    void LateUpdate() override;

private:
    void placeFixed();
    void placeOrbit(const Transform& t);
};

} // namespace gb
