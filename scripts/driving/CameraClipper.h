#pragma once
// CameraClipper: keeps the main camera from looking through walls. On enable it puts the
// camera behind its pivot (this object). Each frame, after the camera behaviours have placed
// the camera, it first pulls the camera in front of any still solid on the "Default" layer
// between the point it looks at (the follow camera's target, else the pivot) and itself, so
// it never ends inside or behind a wall, pillar or ceiling; then, while a solid lies between
// the camera and its near plane, it moves the camera forward by the near clip distance, at
// most kMaxSteps times a frame. Moving bodies (the machine itself, its loads) never push it.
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

    static constexpr float kWallGap = 0.2f;   // metres kept between a wall and the near plane
    static constexpr float kLookLift = 1.0f;  // metres above the followed point the sight line starts

    void OnEnable() override;
    void Update() override;
    void OnPreRender() override;

    // The first still solid on `mask` on the way from `from` to `to`; false when clear.
    static bool StillSolidBetween(const glm::vec3& from, const glm::vec3& to, int mask, glm::vec3& hitPoint);

    int lastSteps() const { return steps_; }

private:
    // True when a segment from the camera to a sample point of the plane d ahead is blocked.
    bool viewBlocked(float d) const;
    glm::vec3 lookPoint() const;
    void pullInFrontOfWalls();
    bool followed() const;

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
    glm::vec3 placed_{0.0f};     // where the camera behaviours left the camera, before mending
    bool placedSet_ = false;
};

} // namespace gb
