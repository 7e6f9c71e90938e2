#pragma once
// FreeRotateCamera: follows a target from behind; a one-finger drag (the mouse on the
// desktop) over the free part of the screen swings the camera round the target and raises
// or lowers it. Screen zones where the HUD's controls lie take no drags. Input is read in
// Update, the camera placed in LateUpdate.
#include "platform/reflect/TypeRegistry.h"

#include <glm/glm.hpp>

namespace gb {

class FreeRotateCamera : public Component {
    GB_COMPONENT(FreeRotateCamera, Component)
public:
    // A screen rectangle in pixels, origin at the top left; contains [x, x + w) × [y, y + h).
    struct Zone {
        float x = 0, y = 0, width = 0, height = 0;
        bool Contains(glm::vec2 p) const { return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height; }
    };

    static constexpr float kDragDamping = 6.0f;    // both dampings while dragging
    static constexpr float kReleaseHeight = 2.0f;
    static constexpr float kReleaseDamping = 2.0f;

    Ref<GameObject> target;
    float distance = 5.0f;          // metres behind the target
    float height = 5.0f;            // height offset that SetTarget starts from
    float heightDamping = 5.0f;     // per second
    float rotationDamping = 2.0f;   // per second
    static inline bool isPaused = false;   // class-wide: no input, no movement

    void Start() override;
    void Update() override;
    void LateUpdate() override;

    void SetTarget(GameObject* obj);
    // Lets go of the camera: no target, no swing; the next drag starts from the follow view.
    void Release();
    // Conversions from the 960 × 640 reference layout to screen pixels.
    static float getX(float valX);
    static float getY(float valY);

    float angleOffset() const { return angle_offsetX; }
    float heightOffset() const { return height_offsetY; }
    const Zone& zone(int i) const { return i == 0 ? rect1 : i == 1 ? rect2 : i == 2 ? rect3 : rect4; }

    static void ResetStatics() { isPaused = false; }

private:
    bool inExcludedZone(glm::vec2 screen) const;
    void readMouse();
    void readTouch();
    void drag(glm::vec3 pointer, float heightScale, float minHeight);

    float wantedRotationAngle = 0.0f;
    float wantedHeight = 0.0f;
    glm::quat currentRotation{1, 0, 0, 0};
    float currentRotationAngle = 0.0f;
    float currentHeight = 0.0f;
    float angle_offsetX = 0.0f;     // degrees from the target's heading
    float height_offsetY = 0.0f;    // metres above the target
    glm::vec3 touch1{0.0f};         // x of the last input step
    glm::vec3 touch2{0.0f};         // y of the last input step
    Zone rect1, rect2, rect3, rect4;
    bool inCraneControl = false;
};

} // namespace gb
