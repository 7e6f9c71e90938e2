#pragma once
// MachineTools: the machine-tool input pattern every machine with levers shares.
//
// A lever is a Slider found by its object name each time it is read (rest 0.5); a value
// above 0.5 turns its joint the negative way, below 0.5 the positive way. Each machine
// keeps one global flag per lever, set by the lever's press handler and cleared by its
// panel's release handler. While its root carries "Maincar", the machine's driver turns
// each flagged joint every frame within the limits of its row:
//
//   static const tools::JointRow kBoom{"ExcavatorBoom", tools::Axis::X, 15.0f, tools::Part::X, -0.4754253, -0.009537593};
//   if (craneextend) tools::TurnJoint(craneextendedbaar.get(), kBoom, Time::deltaTime);
//
// The limit is tested before the step, so a joint may end one step past it and can always
// be turned back.
#include <initializer_list>
#include <string_view>

namespace gb {

class GameObject;
class SoundManager;

namespace tools {

enum class Axis { X, Y, Z };        // local axis of a joint's turn
enum class Part { X, Y, Z, W };     // component of the joint's local rotation that the limits test

struct JointRow {
    const char* lever;              // the slider's object name
    Axis axis;
    float rate;                     // degrees per second
    Part tested;
    double lower, upper;            // limits on the tested component
};

inline constexpr float kRest = 0.5f;

// The lever's value; kRest when no shown lever has that name.
float LeverValue(std::string_view lever);
// Sets a shown lever's value, as a finger moving it would; nothing when there is none.
void SetLever(std::string_view lever, float value);
// Whether the joint's parent, the machine's root, is the active vehicle.
bool IsActiveMachine(const GameObject* joint);
// The tested component of the joint's local rotation, widened to double.
double RotationPart(const GameObject* joint, Part part);
// Step 4 of the pattern for one flagged joint; whether it turned.
bool TurnJoint(GameObject* joint, const JointRow& row, float deltaTime);
// Turns a joint about its local axis without limits (the swing joints).
void TurnFree(GameObject* joint, Axis axis, float degrees);
// A panel's release: every lever back to rest first, then every flag cleared, then the
// lever sound stopped.
void ReleasePanel(std::initializer_list<const char*> levers, std::initializer_list<bool*> flags, SoundManager* sound);
// Plays the lever sound and returns 2v - 1 for the lever's value v (the swing speed factor).
float PressLever(std::string_view lever, SoundManager* sound);
// Shows or hides a parking marker's spot, its first child; nothing without either.
void ShowSpot(GameObject* parking, bool value);

} // namespace tools
} // namespace gb
