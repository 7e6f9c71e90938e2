#pragma once
// ArrowGoal: what a player reads off the screen to find the next goal: the target of the
// active vehicle's guidance arrow (the first child of its "ArrowParent"), and whether the
// driving controls are on screen to be pressed.
#include "platform/core/GameObject.h"
#include "scripts/GameKeys.h"
#include "scripts/driving/LookAt.h"

namespace gb {

inline GameObject* ArrowTarget(GameObject* vehicle) {
    Transform* parent = vehicle ? vehicle->transform()->Find(keys::name::ArrowParent) : nullptr;
    Transform* arrow = parent ? parent->GetChild(0) : nullptr;
    LookAt* look = arrow ? arrow->gameObject()->GetComponent<LookAt>() : nullptr;
    return look ? look->target.get() : nullptr;
}

// Look-ups by name find shown objects only.
inline bool DrivingControlsShown() { return GameObject::Find("DrivingControls") != nullptr; }

} // namespace gb
