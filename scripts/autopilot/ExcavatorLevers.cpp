/*
 * Turns arm goals into lever presses, a small decision per call. The steps measure a joint or an
 * angle, hold the lever that brings it nearer and, except for Dig, report when it is there;
 * nothing here waits, so callers call again every frame. Unload chains the steps through phase_,
 * and next lets go of the lever between them. Presses go through Hold and Release, which work
 * either the panel's handlers or a key pair; the key path needs Tick to finish a delayed release.
 */
#include "scripts/autopilot/ExcavatorLevers.h"

#include "platform/core/GameObject.h"
#include "scripts/machines/MachineTools.h"
#include "scripts/machines/earth/ExcavatorWorkingToolsInput.h"
#include "scripts/machines/earth/craneworking.h"

#include <algorithm>
#include <cmath>

namespace gb {
namespace {

using Tools = ExcavatorWorkingToolsInput;

constexpr double kBucketCurled = 0.85;   // bucket joint's x component: curled in to dig
constexpr double kDipperOut = -0.1;      // dipper's x component at its outer limit
constexpr float kReachSlack = 0.3;       // metres the bucket may stop short of the drop point
constexpr float kStraight = 3.0f;        // degrees of swing left that count as straight
constexpr float kStraightByKeys = 1.0f;

Tools* panel() {
    GameObject* p = GameObject::Find("ExcavatorPanel");
    return p ? p->GetComponent<Tools>() : nullptr;
}

// Whether the panel's flag for the lever is still set.
bool pressed(std::string_view lever) {
    if (lever == Tools::kSwingLever) return Tools::rotatecrane;
    if (lever == Tools::kDipperLever) return Tools::rotateup;
    if (lever == Tools::kBoomLever) return Tools::craneextend;
    return Tools::CraneToolflag;
}

Key keyFor(std::string_view lever, float value) {
    const bool push = value > tools::kRest;
    if (lever == Tools::kSwingLever) return push ? Key::R : Key::F;
    if (lever == Tools::kDipperLever) return push ? Key::T : Key::G;
    if (lever == Tools::kBoomLever) return push ? Key::U : Key::J;
    return push ? Key::I : Key::K;
}

} // namespace

void ExcavatorLevers::Hold(std::string_view lever, float value) {
    if (keys()) return holdKey(lever, value);
    // Repeating a hold does nothing while the panel's flag stands; a cleared flag or a new value,
    // say 0.3 to 0.7, falls through to a fresh press.
    if (held_ == lever && heldValue_ == value && pressed(lever)) return;
    Release();
    tools::SetLever(lever, value);
    heldValue_ = value;
    Tools* t = panel();
    if (!t) return;
    if (lever == Tools::kSwingLever) t->RoateCrane();
    else if (lever == Tools::kDipperLever) t->RotateUp();
    else if (lever == Tools::kBoomLever) t->CraneExtend();
    else t->CraneTool();
    // Set only once a handler has run, so a hold tried without a panel is tried again on the next
    // call. The name is viewed, not copied, and must outlive the hold.
    held_ = lever;
}

void ExcavatorLevers::Release() {
    if (keys()) return releaseKey();
    if (held_.empty()) return;
    if (Tools* t = panel()) t->ReleaseRotateButton();
    held_ = {};
}

void ExcavatorLevers::Tick() {
    if (keys() && pendingUp_ != Key::None && keyHeldLongEnough()) keyUp();
}

GameObject* ExcavatorLevers::Part(GameObject* machine, const char* name) {
    if (!machine) return nullptr;
    if (machine->name == name) return machine;
    for (Transform* t : machine->transform()->children())
        if (GameObject* g = Part(t->gameObject(), name)) return g;
    return nullptr;
}

// A local forward of (1, 0, 0) gives 90, and (-1, 0, 0) gives -90, which becomes 270. A slight
// swing to the left therefore reads near 360, and callers must allow for both ends.
float ExcavatorLevers::Swing(GameObject* machine) {
    const glm::vec3 f = Part(machine, "CraneUperPart")->transform()->localRotation() * glm::vec3(0, 0, 1);
    const float a = glm::degrees(std::atan2(f.x, f.z));
    return a < 0.0f ? a + 360.0f : a;
}

double ExcavatorLevers::Boom(GameObject* machine) { return tools::RotationPart(Part(machine, "Boom"), tools::Part::X); }

void ExcavatorLevers::Dig(GameObject* machine) {
    if (Boom(machine) < kBoomLowest) Hold(Tools::kBoomLever, 0.0f);
    else if (tools::RotationPart(Part(machine, "BucketJoint"), tools::Part::X) < kBucketCurled) Hold(Tools::kBucketLever, 0.0f);
    else Hold(Tools::kDipperLever, 1.0f);
}

// At -0.31 the lever is pushed; at -0.46, past kBoomUp, the step is done. The lever is still held
// then, and letting go is the caller's part.
bool ExcavatorLevers::Raise(GameObject* machine) {
    if (Boom(machine) < kBoomUp) return true;
    Hold(Tools::kBoomLever, 1.0f);
    return false;
}

// Moves on by at most one phase per call. True comes back once per load, with phase_ already set
// to start the next one.
bool ExcavatorLevers::Unload(GameObject* machine, bool loaded) {
    switch (phase_) {
    case Phase::Raise:
        if (Raise(machine)) next(Phase::SwingOut);
        return false;
    case Phase::SwingOut:
        if (swingOut(machine)) next(dropAt_ ? Phase::Reach : Phase::Tip);
        // Taken again on each frame of the swing, so the last value is where the dipper stood just
        // before Reach moves it; Retract returns to it.
        dipperBefore_ = tools::RotationPart(Part(machine, "Dipper"), tools::Part::X);
        return false;
    case Phase::Reach:
        if (reach(machine)) next(Phase::Tip);
        return false;
    case Phase::Tip:
        if (tip(loaded)) next(dropAt_ ? Phase::Retract : Phase::SwingBack);
        return false;
    case Phase::Retract:
        if (retract(machine)) next(Phase::SwingBack);
        return false;
    case Phase::SwingBack:
        if (!swingBack(machine)) return false;
        next(Phase::Raise);
        return true;
    }
    return false;
}

void ExcavatorLevers::next(Phase p) {
    Release();
    phase_ = p;
}

// Degrees right of the machine's forward at which the upper part faces `point`, 0 to 360.
static float swingToward(GameObject* machine, glm::vec3 point) {
    const glm::vec3 pivot = ExcavatorLevers::Part(machine, "CraneUperPart")->transform()->position();
    const glm::vec3 local = machine->transform()->InverseTransformDirection(point - pivot);
    const float a = glm::degrees(std::atan2(local.x, local.z));
    return a < 0.0f ? a + 360.0f : a;
}

bool ExcavatorLevers::swingOut(GameObject* machine) {
    const float a = Swing(machine);
    const float over = dropAt_ ? std::clamp(swingToward(machine, *dropAt_), 30.0f, 150.0f) : kOverDumper;
    // The upper bound keeps a reading such as 358, slightly left of straight, from passing as
    // already swung out.
    if (a >= over && a < 180.0f) return true;
    Hold(Tools::kSwingLever, 1.0f);
    return false;
}

// Flat distance of a point from the upper part's pivot.
static float reachOf(GameObject* machine, glm::vec3 point) {
    const glm::vec3 d = point - ExcavatorLevers::Part(machine, "CraneUperPart")->transform()->position();
    return glm::length(glm::vec2(d.x, d.z));
}

bool ExcavatorLevers::reach(GameObject* machine) {
    const float bucket = reachOf(machine, Part(machine, "BucketJoint")->transform()->position());
    const bool dipperOut = tools::RotationPart(Part(machine, "Dipper"), tools::Part::X) < kDipperOut;
    // The dipper's limit also ends the step, or a point out of range would keep the lever held.
    // With the point 5.0 m from the pivot, 4.7 is near enough.
    if (dipperOut || bucket >= reachOf(machine, *dropAt_) - kReachSlack) return true;
    Hold(Tools::kDipperLever, 1.0f);
    return false;
}

bool ExcavatorLevers::retract(GameObject* machine) {
    if (tools::RotationPart(Part(machine, "Dipper"), tools::Part::X) >= dipperBefore_) return true;
    Hold(Tools::kDipperLever, 0.0f);
    return false;
}

bool ExcavatorLevers::tip(bool loaded) {
    // One lever, two stages: pushed while loaded, then pulled the other way until ScoopNow clears.
    if (!loaded && !craneworking::ScoopNow) return true;
    Hold(Tools::kBucketLever, loaded ? 1.0f : 0.0f);
    return false;
}

// A key lets go within a frame of its swing, so keys come back straighter than the stick,
// which eases off: a bucket 3 degrees off misses what the first fill left of a heap.
bool ExcavatorLevers::swingBack(GameObject* machine) {
    const float a = Swing(machine);
    // A swing that overshot to 358 counts as back; otherwise the lever would carry it left all the
    // way round.
    if (a < (keys() ? kStraightByKeys : kStraight) || a > 300.0f) return true;
    Hold(Tools::kSwingLever, 0.0f);
    return false;
}

bool ExcavatorLevers::keyHeldLongEnough() const { return Time::unscaledTime - keyDownAt_ >= RouteDriver::kMinHold + 1e-3; }

void ExcavatorLevers::holdKey(std::string_view lever, float value) {
    const Key want = keyFor(lever, value);
    if (want == heldKey_) {
        pendingUp_ = Key::None;
        return;
    }
    // The old key has not had its shortest hold, so nothing is pressed yet; the caller's next Hold
    // tries again.
    if (heldKey_ != Key::None && !keyHeldLongEnough()) return;
    if (heldKey_ != Key::None) Input::PushKey(heldKey_, false);
    pendingUp_ = Key::None;
    Input::PushKey(want, true);
    heldKey_ = want;
    keyDownAt_ = Time::unscaledTime;
}

void ExcavatorLevers::releaseKey() {
    if (heldKey_ == Key::None) return;
    // heldKey_ stays set while the release waits, so a Hold for the same key can cancel it and
    // keep the key down without a second press.
    pendingUp_ = heldKey_;
    if (keyHeldLongEnough()) keyUp();
}

void ExcavatorLevers::keyUp() {
    Input::PushKey(pendingUp_, false);
    if (heldKey_ == pendingUp_) heldKey_ = Key::None;
    pendingUp_ = Key::None;
}

} // namespace gb
