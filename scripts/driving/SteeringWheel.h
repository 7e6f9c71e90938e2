#pragma once
// SteeringWheel: the on-screen wheel. Dragging round its centre turns it; released, it
// springs back to centre at a fixed angular speed. Its angle is the vehicle's steer angle
// in the "Steering" control mode. Positive is clockwise on screen (a right turn).
#include "platform/reflect/TypeRegistry.h"

#include <glm/glm.hpp>

namespace gb {

class Image;
class RectTransform;
struct PointerEventData;

class SteeringWheel : public Component {
    GB_COMPONENT(SteeringWheel, Component)
public:
    static constexpr float kDeadZone = 20.0f;   // pixels round the centre where drags don't turn

    Ref<Image> UI_Element;                      // the wheel image
    float maximumSteeringAngle = 200.0f;        // degrees either way
    float wheelReleasedSpeed = 200.0f;          // degrees per second back to centre

    void Start() override;
    void Update() override;
    void OnDisable() override;   // hidden under a finger: let go, so it centres once shown

    float GetAngle() const { return wheelAngle; }
    // -1..1; 0 for a wheel whose maximum is 0.
    float GetClampedValue() const { return maximumSteeringAngle != 0.0f ? wheelAngle / maximumSteeringAngle : 0.0f; }

    void PressEvent(const PointerEventData& eventData);
    void DragEvent(const PointerEventData& eventData);
    void ReleaseEvent(const PointerEventData& eventData);

    glm::vec2 center() const { return centerPoint; }
    bool held() const { return wheelBeingHeld; }

private:
    float pointerAngle(glm::vec2 p) const;

    Ref<RectTransform> rectT;
    glm::vec2 centerPoint{0.0f};
    float wheelAngle = 0.0f;
    float wheelPrevAngle = 0.0f;   // unsigned angle from screen up at the last event, 0..180
    bool wheelBeingHeld = false;
};

} // namespace gb
