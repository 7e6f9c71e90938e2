#pragma once
// FollowCamera: keeps its object `distance` behind and `height` above a target, turning
// toward the target's heading and rising to its height with damping, and looking at it.
// Placed in the late pass, so it sees where the target ended the frame.
#include "platform/reflect/TypeRegistry.h"

namespace gb {

class FollowCamera : public Component {
    GB_COMPONENT(FollowCamera, Component)
public:
    Ref<Transform> target;
    float distance = 10.0f;        // metres behind, along the target's heading
    float height = 5.0f;           // metres above the target
    float heightDamping = 2.0f;    // per second
    float rotationDamping = 3.0f;  // per second

    // The next placement lands where the camera is wanted, undamped: a cut, so a change of
    // view does not swing the camera round (or up) on its way.
    void Cut() { cut_ = true; }

    void LateUpdate() override;

private:
    bool cut_ = false;
};

// Shared by the camera behaviours: the position `distance` behind and `height` above the
// target, after damping the yaw and height of `camera` toward it over dt seconds.
glm::vec3 DampedFollowPosition(const Transform& camera, const Transform& target, float distance, float height,
                               float heightDamping, float rotationDamping, float dt);

} // namespace gb
