/*
 * Turns pointer movement round a centre into a clamped angle. Start hooks the press, drag and
 * release handlers to the image and measures the centre they use; a press stores the starting
 * angle, drags add the differences, and Update unwinds the angle when nothing holds the wheel and
 * then draws it.
 */
#include "scripts/driving/SteeringWheel.h"

#include "platform/core/Time.h"
#include "platform/ui/EventTrigger.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace gb {

GB_DEFINE_COMPONENT(SteeringWheel)

void SteeringWheel::describe(TypeInfo<SteeringWheel>& t) {
    t.field("UI_Element", &SteeringWheel::UI_Element, "the wheel image");
    t.field("maximumSteeringAngle", &SteeringWheel::maximumSteeringAngle, "degrees, default 200").range(0, 1080).unit("deg");
    t.field("wheelReleasedSpeed", &SteeringWheel::wheelReleasedSpeed, "degrees per second, default 200").range(0, 10000).unit("deg/s");
}

void SteeringWheel::Start() {
    if (!UI_Element) return;
    rectT = UI_Element->rectTransform();
    GameObject* obj = UI_Element->gameObject();
    EventTrigger* trigger = obj->GetComponent<EventTrigger>();
    if (!trigger) trigger = obj->AddComponent<EventTrigger>();
    trigger->AddListener(PointerEventType::PointerDown, [this](const PointerEventData& e) { PressEvent(e); }, this);
    trigger->AddListener(PointerEventType::Drag, [this](const PointerEventData& e) { DragEvent(e); }, this);
    trigger->AddListener(PointerEventType::PointerUp, [this](const PointerEventData& e) { ReleaseEvent(e); }, this);

    // The wheel lies on a screen-overlay canvas, where world and screen pixels coincide.
    const auto corners = rectT->GetWorldCorners();
    const glm::vec2 lo(corners[0]);
    const glm::vec2 hi(corners[2]);
    const float width = hi.x - lo.x;
    const float height = hi.y - lo.y;
    centerPoint = glm::vec2(lo.x + width * 0.5f, hi.y - height * 0.5f);
}

float SteeringWheel::pointerAngle(glm::vec2 p) const {
    const glm::vec2 d = p - centerPoint;
    const float len = glm::length(d);
    if (len < 1e-6f) return 0.0f;
    // Rounding can push the ratio just past 1, where acos gives NaN, so it is clamped.
    return glm::degrees(std::acos(std::clamp(d.y / len, -1.0f, 1.0f)));
}

void SteeringWheel::PressEvent(const PointerEventData& eventData) {
    wheelBeingHeld = true;
    wheelPrevAngle = pointerAngle(eventData.position);
}

// On the right half the unsigned angle grows clockwise, on the left it shrinks, so the
// change is added on the right and subtracted on the left.
void SteeringWheel::DragEvent(const PointerEventData& eventData) {
    const glm::vec2 p = eventData.position;
    const float a = pointerAngle(p);
    if (glm::distance(p, centerPoint) > kDeadZone) {
        // On the right, going from 10 to 30 degrees adds 20; on the left, going from 30 to 10 also
        // adds 20, both clockwise.
        if (centerPoint.x < p.x) wheelAngle += a - wheelPrevAngle;
        else wheelAngle -= a - wheelPrevAngle;
    }
    // Travel past the limit is dropped, so turning back takes effect at once.
    wheelAngle = std::clamp(wheelAngle, -maximumSteeringAngle, maximumSteeringAngle);
    // Stored inside the dead zone too, or the first move out of it would jump.
    wheelPrevAngle = a;
}

void SteeringWheel::ReleaseEvent(const PointerEventData& eventData) {
    // Counts the movement since the last drag event before letting go.
    DragEvent(eventData);
    wheelBeingHeld = false;
}

// The pointer path sends a hidden wheel no release.
void SteeringWheel::OnDisable() { wheelBeingHeld = false; }

void SteeringWheel::Update() {
    if (!wheelBeingHeld && wheelAngle != 0.0f) {
        const float step = wheelReleasedSpeed * Time::deltaTime;
        // At 200 degrees per second and 0.02 s a step is 4: from 3 the wheel goes to 0 instead of
        // swinging past.
        if (std::abs(step) > std::abs(wheelAngle)) wheelAngle = 0.0f;
        else wheelAngle += wheelAngle > 0.0f ? -step : step;
    }
    if (UI_Element) UI_Element->transform()->setLocalEulerAngles(glm::vec3(0, 0, -wheelAngle));
}

} // namespace gb
