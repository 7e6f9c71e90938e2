#include "scripts/autopilot/TouchHands.h"

#include "platform/core/GameObject.h"
#include "platform/core/PlatformKind.h"
#include "platform/input/Input.h"
#include "platform/ui/RectTransform.h"
#include "scripts/GameKeys.h"
#include "scripts/driving/CarController.h"
#include "scripts/driving/SteeringWheel.h"
#include "scripts/state/Gameconstant.h"

#include <algorithm>
#include <cmath>

namespace gb::TouchHands {
namespace {

// A finger per control, so one is let go of and another pressed in the same frame.
enum Finger { WheelFinger = 0, GasFinger, BrakeFinger, ReverseFinger, LeftFinger, RightFinger };

// The wheel's grip: this far out from its centre, well past its dead zone.
constexpr float kGripShare = 0.3f;     // of the wheel's side
constexpr float kDragStart = 14.0f;    // pixels out from the grip, past the drag threshold
constexpr float kFingerReach = 150.0f; // degrees either way from the top, short of the bottom
constexpr float kButtonShare = 0.1f;   // of the lock: a turn below it takes no button
constexpr float kDefaultLock = 40.0f;  // degrees, the controller's maxSteer unless a vehicle sets it

struct Held {
    Ref<GameObject> control;   // pressed and not yet let go of
    glm::vec2 at{0.0f};
};

struct Hands {
    Held pedal;
    TouchPedal pedalKind = TouchPedal::None;
    Held wheel;
    float wheelAngle = 0.0f;   // where the wheel finger sits, degrees clockwise from the top
    bool wheelDragging = false;
    Held button;
} g;

glm::vec2 centreOf(GameObject* control) { return control->GetComponent<RectTransform>()->screenRect().center(); }

// A driving control of the HUD, while shown.
GameObject* control(const char* name) {
    GameObject* panel = GameObject::Find(keys::name::DrivingControls);
    Transform* found = panel ? panel->transform()->Find(name) : nullptr;
    GameObject* c = found ? found->gameObject() : nullptr;
    return c && c->activeInHierarchy() && c->GetComponent<RectTransform>() ? c : nullptr;
}

void letGo(Held& h, int finger) {
    if (h.control) Input::PushTouch(finger, TouchPhase::Ended, h.at);
    h = {};
}

void hold(Held& h, int finger, GameObject* target, glm::vec2 at) {
    h.control = target;
    h.at = at;
    Input::PushTouch(finger, TouchPhase::Began, at);
}

void moveTo(Held& h, int finger, glm::vec2 at) {
    if (at == h.at) return;
    h.at = at;
    Input::PushTouch(finger, TouchPhase::Moved, at);
}

const char* pedalName(TouchPedal p) {
    switch (p) {
    case TouchPedal::Gas: return keys::name::GasPedal;
    case TouchPedal::Brake: return keys::name::BrakePedal;
    case TouchPedal::Reverse: return keys::name::ReversePedal;
    case TouchPedal::None: break;
    }
    return nullptr;
}

int pedalFinger(TouchPedal p) { return p == TouchPedal::Gas ? GasFinger : p == TouchPedal::Brake ? BrakeFinger : ReverseFinger; }

// A point `radius` out from the wheel's centre, `degrees` clockwise from the top; `side`
// (+1 right, -1 left) keeps the top itself on the half the finger came from.
glm::vec2 gripPoint(GameObject* wheel, float degrees, float side, float radius) {
    const glm::vec2 c = wheel->GetComponent<RectTransform>()->screenRect().center();
    const float a = glm::radians(degrees);
    glm::vec2 p = c + radius * glm::vec2(std::sin(a), std::cos(a));
    if (degrees == 0.0f) p.x = side > 0.0f ? std::nextafter(c.x, c.x + 1.0f) : c.x;
    return p;
}

float gripRadius(GameObject* wheel) {
    const Rect r = wheel->GetComponent<RectTransform>()->screenRect();
    return kGripShare * std::min(r.width, r.height);
}

// The wheel turns by the change of the finger's angle (on one half), from wherever it stood
// when gripped: each frame its angle, less the finger's last angle, is that start.
void steerWheel(float degrees) {
    GameObject* wheel = control(keys::name::SteeringWheelControl);
    const SteeringWheel* sw = wheel ? wheel->GetComponent<SteeringWheel>() : nullptr;
    if (!sw) return letGo(g.wheel, WheelFinger);
    const float radius = gripRadius(wheel);
    if (!g.wheel.control) {
        g.wheelAngle = 0.0f;
        g.wheelDragging = false;
        hold(g.wheel, WheelFinger, wheel, gripPoint(wheel, 0.0f, -1.0f, radius));
        return;
    }
    // Straight out from the grip first: past the drag threshold without turning the wheel.
    if (!g.wheelDragging) {
        g.wheelDragging = true;
        moveTo(g.wheel, WheelFinger, gripPoint(wheel, 0.0f, -1.0f, radius + kDragStart));
        return;
    }
    const float start = sw->GetAngle() - g.wheelAngle;
    const float limit = sw->maximumSteeringAngle;
    const float want = std::clamp(degrees, -limit, limit) - start;
    // Through the top on the finger's own half first: the wheel measures each half from it.
    const bool crossing = (want > 0.0f && g.wheelAngle < 0.0f) || (want < 0.0f && g.wheelAngle > 0.0f);
    const float side = g.wheelAngle > 0.0f ? 1.0f : -1.0f;
    g.wheelAngle = crossing ? 0.0f : std::clamp(want, -kFingerReach, kFingerReach);
    moveTo(g.wheel, WheelFinger, gripPoint(wheel, g.wheelAngle, side, radius + kDragStart));
}

float vehicleLock() {
    GameObject* vehicle = GameObject::FindWithTag(keys::tag::ActiveVehicle);
    const CarController* car = vehicle ? vehicle->GetComponent<CarController>() : nullptr;
    return car && car->maxSteer > 0.0f ? car->maxSteer : kDefaultLock;
}

// Full lock toward the turn unless it is slight. Presses spread over the frames in proportion
// to the wanted angle kept the vehicles further off their routes (level 3's excavator missed
// its goal) than a held button does.
void steerButtons(float degrees) {
    const float share = degrees / vehicleLock();
    const int want = share > kButtonShare ? RightFinger : share < -kButtonShare ? LeftFinger : -1;
    GameObject* target = want < 0 ? nullptr : control(want == RightFinger ? keys::name::RightButton : keys::name::LeftButton);
    if (g.button.control && g.button.control.get() == target) return;
    const bool wasRight = g.button.control && g.button.control->name == keys::name::RightButton;
    letGo(g.button, wasRight ? RightFinger : LeftFinger);
    if (target) hold(g.button, want, target, centreOf(target));
}

} // namespace

bool Active() { return Platform::IsMobile(); }

void Steer(float degrees) {
    if (Gameconstant::controls == ControlMode::Steering) return steerWheel(degrees);
    steerButtons(degrees);
}

void Press(TouchPedal pedal) {
    if (pedal == g.pedalKind && (pedal == TouchPedal::None || g.pedal.control)) return;
    letGo(g.pedal, pedalFinger(g.pedalKind));
    g.pedalKind = TouchPedal::None;
    if (pedal == TouchPedal::None) return;
    GameObject* target = control(pedalName(pedal));
    if (!target) return;
    hold(g.pedal, pedalFinger(pedal), target, centreOf(target));
    g.pedalKind = pedal;
}

void Reset() { g = {}; }

} // namespace gb::TouchHands
