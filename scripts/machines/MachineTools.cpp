/*
 * Reads levers by the object name of their slider, turns joints one small step a frame and puts
 * whole panels back to rest. PressLever and ReleasePanel serve a panel's handlers, while TurnJoint
 * serves a machine's per-frame update; the two sides meet only in the slider values and in flags
 * that the callers own. No slider is kept between calls.
 */
#include "scripts/machines/MachineTools.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Slider.h"
#include "scripts/GameKeys.h"
#include "scripts/driving/SoundManager.h"

namespace gb::tools {
namespace {

Slider* lever(std::string_view name) {
    GameObject* g = GameObject::Find(name);
    return g ? g->GetComponent<Slider>() : nullptr;
}

glm::vec3 axisVector(Axis a) {
    switch (a) {
    case Axis::X: return {1, 0, 0};
    case Axis::Y: return {0, 1, 0};
    default: return {0, 0, 1};
    }
}

} // namespace

// A missing slider reads as rest, so TurnJoint then leaves its joint alone.
float LeverValue(std::string_view name) {
    Slider* s = lever(name);
    return s ? s->value() : kRest;
}

void SetLever(std::string_view name, float value) {
    if (Slider* s = lever(name)) s->setValue(value);
}

bool IsActiveMachine(const GameObject* joint) {
    const Transform* parent = joint ? joint->transform()->parent() : nullptr;
    return parent && parent->gameObject()->CompareTag(keys::tag::ActiveVehicle);
}

double RotationPart(const GameObject* joint, Part part) {
    const glm::quat q = joint->transform()->localRotation();
    switch (part) {
    case Part::X: return q.x;
    case Part::Y: return q.y;
    case Part::Z: return q.z;
    default: return q.w;
    }
}

bool TurnJoint(GameObject* joint, const JointRow& row, float deltaTime) {
    if (!joint) return false;
    const float v = LeverValue(row.lever);
    const double part = RotationPart(joint, row.tested);
    float degrees = 0.0f;
    // Only the bound lying in the direction of the turn is tested, so a joint past one limit can
    // still come back. The lever gives the direction, not the speed: at 10 degrees per second and
    // a 0.02 s frame, 0.6 and 1.0 both give -0.2 degrees.
    if (v > kRest && part >= row.lower) degrees = -row.rate * deltaTime;
    else if (v < kRest && part <= row.upper) degrees = row.rate * deltaTime;
    if (degrees == 0.0f) return false;
    TurnFree(joint, row.axis, degrees);
    return true;
}

void TurnFree(GameObject* joint, Axis axis, float degrees) {
    if (joint) joint->transform()->Rotate(axisVector(axis), degrees);
}

void ReleasePanel(std::initializer_list<const char*> levers, std::initializer_list<bool*> flags, SoundManager* sound) {
    // Levers go first: should moving a slider run a handler that sets its flag, the next loop
    // still clears it.
    for (const char* name : levers) SetLever(name, kRest);
    for (bool* flag : flags) *flag = false;
    if (sound) sound->StopCollisionSound();
}

float PressLever(std::string_view name, SoundManager* sound) {
    if (sound) sound->playCollision();
    // Maps 0 to -1, 0.5 to 0 and 1 to 1; a missing lever gives 0.
    return 2.0f * LeverValue(name) - 1.0f;
}

void ShowSpot(GameObject* parking, bool value) {
    Transform* spot = parking ? parking->transform()->GetChild(0) : nullptr;
    if (spot) spot->gameObject()->SetActive(value);
}

} // namespace gb::tools
