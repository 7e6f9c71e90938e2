#pragma once
// RouteDriver: drives the active vehicle only as a player can, through the HUD's pedal
// handlers (GameController) and the steering axis (a gamepad stick), along a route of the
// vehicle's rear axle; under the touch-platform rules through fingers on the HUD's wheel or
// steering buttons and pedals instead (TouchHands). The pilots of every level steer with it.
//
//   RouteDriver driver(hud, roller, SnakeRoute(start, patches));
//   while (!done) { driver.Drive(); world.Tick(dt); }
//
// Steering is pure pursuit: the wheel angle that puts the rear axle on a circle through the
// route point `lookahead` metres ahead. Speed is held by pressing and releasing the pedals.
// With Hands::Keys it plays as a keyboard player: the arrows steer (full lock or straight),
// W and Space work the pedals, and no key changes within kMinHold of its last change.
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/physics/Rigidbody.h"
#include "scripts/autopilot/TouchHands.h"
#include "scripts/driving/CarController.h"
#include "scripts/state/GameController.h"

#include <glm/glm.hpp>

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

namespace gb {

using Route = std::vector<glm::vec2>;   // points on the ground, (x, z)

// Samples a straight segment every `step` metres, end included.
inline void AppendLine(Route& r, glm::vec2 a, glm::vec2 b, float step = 1.0f) {
    const int n = std::max(1, static_cast<int>(std::ceil(glm::distance(a, b) / step)));
    for (int i = r.empty() ? 0 : 1; i <= n; ++i) r.push_back(glm::mix(a, b, static_cast<float>(i) / n));
}

// From `from` straight at `to` and on for `beyond` metres.
inline Route StraightPast(glm::vec2 from, glm::vec2 to, float beyond) {
    Route r{from};
    AppendLine(r, from, to + glm::normalize(to - from) * beyond);
    return r;
}

// A point's place on the ground.
inline glm::vec2 Flat(glm::vec3 p) { return {p.x, p.z}; }

// The place on the ground under the vehicle's centre line at local z (its rear axle, mostly).
inline glm::vec2 GroundUnder(GameObject* vehicle, float z) { return Flat(vehicle->transform()->TransformPoint({0, 0, z})); }

// A half turn from `from` to `to`, bulging `bulge` (a unit direction) past them.
inline void AppendHalfTurn(Route& r, glm::vec2 from, glm::vec2 to, glm::vec2 bulge) {
    const glm::vec2 centre = (from + to) * 0.5f;
    const float radius = glm::distance(from, to) * 0.5f;
    const glm::vec2 u = (from - centre) / radius;
    constexpr int kSteps = 18;
    for (int i = 1; i <= kSteps; ++i) {
        const float a = 3.14159265f * static_cast<float>(i) / kSteps;
        r.push_back(centre + radius * (std::cos(a) * u + std::sin(a) * bulge));
    }
}

// Targets in lanes along z (grouped by x), driven lane after lane with half turns between.
// Each lane runs `margin` metres past its first and last target, so that the front of a
// vehicle whose rear axle follows the route has passed all of them before it turns.
inline Route SnakeRoute(glm::vec2 start, const std::vector<glm::vec2>& targets, float margin = 4.5f) {
    std::map<int, std::vector<float>> lanes;
    for (glm::vec2 t : targets) lanes[static_cast<int>(std::lround(t.x))].push_back(t.y);
    if (lanes.empty()) return {start};
    float lo = 1e9f, hi = -1e9f;
    for (glm::vec2 t : targets) lo = std::min(lo, t.y), hi = std::max(hi, t.y);
    lo -= margin;
    hi += margin;

    std::vector<int> order;
    int at = static_cast<int>(std::lround(start.x));
    while (order.size() < lanes.size()) {
        int best = 0;
        float bestDistance = 1e9f;
        for (const auto& [x, zs] : lanes)
            if (std::find(order.begin(), order.end(), x) == order.end() && std::abs(x - at) < bestDistance)
                best = x, bestDistance = static_cast<float>(std::abs(x - at));
        order.push_back(best);
        at = best;
    }

    Route r{start};
    bool up = std::abs(start.y - lo) <= std::abs(start.y - hi);
    for (size_t i = 0; i < order.size(); ++i) {
        const float x = static_cast<float>(order[i]);
        const glm::vec2 a(x, up ? lo : hi), b(x, up ? hi : lo);
        AppendLine(r, r.back(), a);
        AppendLine(r, a, b);
        if (i + 1 < order.size()) {
            const glm::vec2 next(static_cast<float>(order[i + 1]), b.y);
            AppendHalfTurn(r, b, next, {0.0f, up ? 1.0f : -1.0f});
        } else {
            AppendLine(r, b, b + glm::vec2(0.0f, up ? 8.0f : -8.0f));
        }
        up = !up;
    }
    return r;
}

class RouteDriver {
public:
    enum class Hands { Stick, Keys };
    static constexpr double kMinHold = 0.1;   // seconds a key stays as it was pressed or released

    float lookahead = 4.0f;      // metres ahead on the route
    float cruise = 4.5f;         // m/s on the straight
    float turning = 2.2f;        // m/s while the wheels are turned hard
    float wheelbase = 2.6f;      // metres, rear axle to steered axle
    float rearAxle = -1.3f;      // local z of the rear axle
    float maxSteer = 30.0f;      // degrees at full stick (the desktop's axis steering)

    RouteDriver(GameController* hud, GameObject* vehicle, Route route, Hands hands = Hands::Stick)
        : hud_(hud), vehicle_(vehicle), body_(vehicle ? vehicle->GetComponent<Rigidbody>() : nullptr),
          route_(std::move(route)), pedal_(hands == Hands::Stick ? held(vehicle) : Pedal::Coast), hands_(hands) {}

    // One frame's decisions; call before the frame is stepped.
    void Drive() {
        if (!hud_ || !vehicle_ || !body_) return;
        const glm::vec2 rear = GroundUnder(vehicle_, rearAxle);
        advance(rear);
        if (finished()) {
            steer(0.0f);
            pedals(Pedal::Brake);
            return;
        }
        const float angle = steerAngle(rear, carrot(rear));
        steer(std::clamp(angle / maxSteer, -1.0f, 1.0f));
        const float speed = glm::length(body_->velocity());
        const float want = std::abs(angle) > 12.0f ? turning : cruise;
        if (speed < want - 0.3f) pedals(Pedal::Gas);
        else if (speed > want + 0.8f) pedals(Pedal::Brake);
        else pedals(Pedal::Coast);
    }

    // Takes the feet off the pedals and centres the stick.
    void Release() {
        pedals(Pedal::Coast);
        steer(0.0f);
    }

    // A new route from where the vehicle is; the pedals and keys stay as they are.
    void SetRoute(Route route) {
        route_ = std::move(route);
        next_ = 0;
    }

    bool finished() const { return next_ + 1 >= route_.size(); }
    const Route& route() const { return route_; }

private:
    enum class Pedal { Coast, Gas, Brake };

    // Moves past the route points already reached, looking a little ahead only, so a route
    // that crosses itself is followed in order.
    void advance(glm::vec2 rear) {
        const size_t end = std::min(route_.size(), next_ + 12);
        size_t best = next_;
        float bestDistance = glm::distance(rear, route_[next_]);
        for (size_t i = next_ + 1; i < end; ++i)
            if (float d = glm::distance(rear, route_[i]); d < bestDistance) best = i, bestDistance = d;
        next_ = best;
    }

    glm::vec2 carrot(glm::vec2 rear) const {
        for (size_t i = next_; i < route_.size(); ++i)
            if (glm::distance(rear, route_[i]) >= lookahead) return route_[i];
        return route_.back();
    }

    // Degrees, positive to the right, that put the rear axle on a circle through `target`.
    float steerAngle(glm::vec2 rear, glm::vec2 target) const {
        const glm::vec3 local = vehicle_->transform()->InverseTransformDirection({target.x - rear.x, 0, target.y - rear.y});
        const float d2 = std::max(local.x * local.x + local.z * local.z, 1e-4f);
        const float curvature = 2.0f * local.x / d2;
        float angle = glm::degrees(std::atan(wheelbase * curvature));
        if (local.z < 0.0f) angle = local.x >= 0.0f ? maxSteer : -maxSteer;   // behind: full lock
        return angle;
    }

    void steer(float value) {
        if (hands_ == Hands::Keys) return steerKeys(value);
        if (TouchHands::Active()) return TouchHands::Steer(value * maxSteer);
        stick(value);
    }

    // The stick's dead zone and rescaling undone, so the axis reads `value`.
    static void stick(float value) {
        constexpr float kDeadZone = 0.19f;
        const float raw = value == 0.0f ? 0.0f : std::copysign(kDeadZone + (1.0f - kDeadZone) * std::abs(value), value);
        Input::PushGamepadAxis(GamepadAxis::LeftX, raw);
    }

    // Full lock past a third of it, straight below; the axis eases between.
    void steerKeys(float value) {
        constexpr float kTurnAbove = 0.35f;
        const Key want = value > kTurnAbove ? Key::RightArrow : value < -kTurnAbove ? Key::LeftArrow : Key::None;
        if (want == steerKey_ || Time::unscaledTime - steerChanged_ < kMinHold) return;
        if (steerKey_ != Key::None) Input::PushKey(steerKey_, false);
        if (want != Key::None) Input::PushKey(want, true);
        steerKey_ = want;
        steerChanged_ = Time::unscaledTime;
    }

    // The pedal the vehicle's flags hold now: a hand-over passes held pedals on to the next
    // vehicle, so a new driver starts from what is held, not from nothing held. Reverse is
    // left to whoever pressed it.
    static Pedal held(GameObject* vehicle) {
        const auto* car = vehicle ? vehicle->GetComponent<CarController>() : nullptr;
        if (!car || (car->apply_gas && !car->isForwardGear)) return Pedal::Coast;
        if (car->apply_gas) return Pedal::Gas;
        return car->apply_brakes ? Pedal::Brake : Pedal::Coast;
    }

    static Key pedalKey(Pedal p) { return p == Pedal::Gas ? Key::W : p == Pedal::Brake ? Key::Space : Key::None; }

    void pedalKeys(Pedal p) {
        if (Time::unscaledTime - pedalChanged_ < kMinHold) return;
        if (pedal_ != Pedal::Coast) Input::PushKey(pedalKey(pedal_), false);
        if (p != Pedal::Coast) Input::PushKey(pedalKey(p), true);
        pedal_ = p;
        pedalChanged_ = Time::unscaledTime;
    }

    static TouchPedal touchPedal(Pedal p) { return p == Pedal::Gas ? TouchPedal::Gas : p == Pedal::Brake ? TouchPedal::Brake : TouchPedal::None; }

    void pedals(Pedal p) {
        if (hands_ == Hands::Stick && TouchHands::Active()) {
            TouchHands::Press(touchPedal(p));
            pedal_ = p;
            return;
        }
        if (p == pedal_) return;
        if (hands_ == Hands::Keys) return pedalKeys(p);
        if (pedal_ == Pedal::Gas) hud_->AccelerationStop();
        if (pedal_ == Pedal::Brake) hud_->RemoveBreak();
        if (p == Pedal::Gas) hud_->AccelerationStart();
        if (p == Pedal::Brake) hud_->ApplyBreak();
        pedal_ = p;
    }

    GameController* hud_;
    GameObject* vehicle_;
    Rigidbody* body_;
    Route route_;
    size_t next_ = 0;
    Pedal pedal_ = Pedal::Coast;
    Hands hands_;
    Key steerKey_ = Key::None;
    double steerChanged_ = -1.0, pedalChanged_ = -1.0;
};

} // namespace gb
