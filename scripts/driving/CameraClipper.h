#pragma once
// CameraClipper: keeps the main camera from looking through walls. On enable it puts the
// camera behind its pivot (this object); each frame, while a solid on the "Default" layer
// lies between the camera and its near plane, it moves the camera forward by the near
// clip distance, at most kMaxSteps times a frame.
#include "platform/reflect/TypeRegistry.h"

#include <glm/glm.hpp>

namespace gb {

class Camera;

class CameraClipper : public Component {
    GB_COMPONENT(CameraClipper, Component)
public:
    // Bound on the forward steps of one frame, so a camera that starts inside a long
    // obstacle cannot hold the frame up; the next frame goes on from there.
    static constexpr int kMaxSteps = 100;

    int charRotationSpeed = 4;   // not read
    int camRotateSpeed = 10;     // not read
    int vertSpeed = 3;           // not read
    bool reverseVertical = false;   // not read

    void OnEnable() override;
    void Update() override;

    int lastSteps() const { return steps_; }

private:
    // True when a segment from the camera to a sample point of the plane d ahead is blocked.
    bool viewBlocked(float d) const;

    Ref<Camera> myCamera;
    Ref<Transform> camTransform;
    Ref<Transform> pivot;
    Ref<GameObject> character;   // never set
    float offset = -3.0f;        // camera distance along the pivot's forward axis
    [[maybe_unused]] float farthestZoom = -7.0f;  // not read
    [[maybe_unused]] float closestZoom = -2.0f;   // not read
    [[maybe_unused]] float camFollow = 8.0f;      // not read
    [[maybe_unused]] float camZoom = 1.75f;       // not read
    int mask = 0;                // layers that block the view
    int steps_ = 0;              // forward steps taken in the last frame
};

} // namespace gb
