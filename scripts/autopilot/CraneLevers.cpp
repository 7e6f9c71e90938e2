/*
 * Turns a request for one lever into panel handler calls or key presses, and remembers what is
 * held so that a repeated request does nothing new. Callers repeat Hold while they want the lever:
 * a request that came too early or found no panel is not queued, and takes effect only through a
 * later call.
 */
#include "scripts/autopilot/CraneLevers.h"

#include "platform/core/GameObject.h"
#include "scripts/GameKeys.h"
#include "scripts/machines/MachineTools.h"
#include "scripts/machines/lifting/CraneWrokingToolInput.h"

#include <array>
#include <cmath>

namespace gb {
namespace {

// With x as the first argument, 0 degrees lies along +z and 90 along +x.
float azimuth(glm::vec2 d) { return glm::degrees(std::atan2(d.x, d.y)); }

// Brings a difference of two azimuths back to the short way round: 170 - (-170) = 340 becomes -20.
float wrap(float degrees) {
    while (degrees > 180.0f) degrees -= 360.0f;
    while (degrees < -180.0f) degrees += 360.0f;
    return degrees;
}

const char* leverName(CraneLevers::Lever lever) {
    using Lever = CraneLevers::Lever;
    return lever == Lever::Swing ? keys::lever::CraneSwing : lever == Lever::Boom ? keys::lever::CraneBoom : keys::lever::CraneTelescope;
}

bool pressed(CraneLevers::Lever lever) {
    using Lever = CraneLevers::Lever;
    return lever == Lever::None || (lever == Lever::Swing && CraneWrokingToolInput::rotatecraneflag) ||
           (lever == Lever::Boom && CraneWrokingToolInput::rotateupflag) ||
           (lever == Lever::Telescope && CraneWrokingToolInput::craneextendflag);
}

} // namespace

void CraneLevers::Hold(Lever lever, float value) {
    if (hands_ == RouteDriver::Hands::Keys) return holdKey(lever, value);
    if (lever == held_ && value == heldValue_ && pressed(lever)) return;
    GameObject* panel = GameObject::Find(panel_);
    auto* input = panel ? panel->GetComponent<CraneWrokingToolInput>() : nullptr;
    // Leaves before held_ changes, so the next call tries again.
    if (!input) return;
    if (held_ != Lever::None) input->ReleaseRotateButton();
    held_ = lever;
    heldValue_ = value;
    if (lever == Lever::None) return;
    tools::SetLever(leverName(lever), value);
    if (lever == Lever::Swing) input->RoateCrane();
    if (lever == Lever::Boom) input->RotateUp();
    if (lever == Lever::Telescope) input->CraneExtend();
}

float CraneLevers::SwingTo(glm::vec2 target, glm::vec3 axis, glm::vec3 tip) {
    return wrap(azimuth(target - Flat(axis)) - azimuth(Flat(tip) - Flat(axis)));
}

void CraneLevers::holdKey(Lever lever, float value) {
    static constexpr std::array<std::array<Key, 2>, 3> kKeys{{{Key::R, Key::F}, {Key::T, Key::G}, {Key::U, Key::J}}};
    // None is 0 in the enum, hence the - 1: Boom at 1.0 reads row 1, column 0, which is T.
    const Key want = lever == Lever::None ? Key::None : kKeys[static_cast<size_t>(lever) - 1][value > 0.5f ? 0 : 1];
    if (want == key_ || Time::unscaledTime - keyChanged_ < RouteDriver::kMinHold) return;
    if (key_ != Key::None) Input::PushKey(key_, false);
    if (want != Key::None) Input::PushKey(want, true);
    key_ = want;
    keyChanged_ = Time::unscaledTime;
}

} // namespace gb
