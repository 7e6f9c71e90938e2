#pragma once
// Tween: moves an object over scaled time, then calls a method by name.
//
//   Tween::MoveLocalX(banner, 7.06f, 2.5f, gameObject(), "MoveBack");
//
// The move stands still while the time scale is 0. At the end the value is exact and the
// method is called on every component of the call target that has it; a call target or
// method that is missing gives one warning naming the object. A new move of the same
// object replaces the running one (without its call); destroying the object drops it.
#include <string>

namespace gb {

class GameObject;

enum class Ease { Linear, InQuad, OutQuad, InOutQuad, InOutSine, OutExpo, InOutExpo };

namespace Tween {

// Local x to `x` over `seconds`; then `method` on `callTarget` (none when empty).
void MoveLocalX(GameObject* obj, float x, float seconds, GameObject* callTarget = nullptr,
                const std::string& method = {}, Ease ease = Ease::OutExpo);
void Stop(GameObject* obj);
bool IsMoving(const GameObject* obj);

// The eased fraction of t in [0, 1].
float Apply(Ease ease, float t);

} // namespace Tween
} // namespace gb
