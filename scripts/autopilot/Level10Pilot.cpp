// Level 10: drive to the arrow's goal, a zone before a box stack or a shelf, coming at it
// straight from the aisle; once the zone is touched (the arrow turns to the next one, or the
// last zone goes), let go of everything, back off with the reverse pedal and turn for the
// next goal in a half turn toward the middle of the hall.
#include "platform/core/Time.h"
#include "scripts/autopilot/ArrowGoal.h"
#include "scripts/autopilot/LiftingPilots.h"

#include <cmath>

namespace gb {
namespace {

constexpr float kApproach = 6.0f;       // metres before the zone where the straight run starts
constexpr float kPast = 1.5f;           // the route runs this far past the zone's centre
constexpr float kBackOff = 4.0f;        // metres backed off after each step
constexpr double kBackSeconds = 4.0;    // longest backing, should something stand behind
constexpr double kSettle = 0.15;        // seconds with hands off between driving and backing
constexpr float kAisleZ = 50.0f;        // the supermarket's middle: turns go toward it, clear of the slab's edges
constexpr float kTurnWidth = 6.0f;      // metres across a half turn
constexpr float kRearAxle = -0.8f;      // the fork lifter's rear axle, local z
constexpr float kWheelbase = 1.5f;


// The unit axis, x or z, along which `from` lies from `zone`.
glm::vec2 sideOf(glm::vec2 zone, glm::vec2 from) {
    const glm::vec2 d = from - zone;
    if (std::abs(d.x) >= std::abs(d.y)) return {d.x >= 0.0f ? 1.0f : -1.0f, 0.0f};
    return {0.0f, d.y >= 0.0f ? 1.0f : -1.0f};
}

class Level10Pilot : public Pilot {
public:
    explicit Level10Pilot(RouteDriver::Hands hands) : hands_(hands) {}

    void Drive() override {
        GameObject* lifter = PilotVehicle();
        GameController* hud = PilotHud();
        if (!lifter || !hud) return;
        if (phase_ != Phase::Driving) return backOff(lifter, hud);
        GameObject* goal = ArrowTarget(lifter);
        if (!goal || (goal == goal_.get() && !goal->activeInHierarchy())) return letGo();   // the last zone is gone
        if (goal_ && goal != goal_.get()) return stepDone(lifter);
        if (!driver_ || lifter != lifter_.get()) {
            lifter_ = lifter;
            driver_ = std::make_unique<RouteDriver>(hud, lifter, route(lifter, goal), hands_);
            driver_->rearAxle = kRearAxle;
            driver_->wheelbase = kWheelbase;
            driver_->lookahead = 3.0f;
            driver_->cruise = 3.5f;
            driver_->turning = 1.8f;
        } else if (!goal_) {
            driver_->SetRoute(route(lifter, goal));
        }
        driver_->Drive();
    }

private:
    enum class Phase { Driving, Settling, Backing, Resting };

    void letGo() {
        if (driver_) driver_->Release();
    }

    void stepDone(GameObject* lifter) {
        goal_ = nullptr;
        phase_ = Phase::Settling;
        backFrom_ = Flat(lifter->transform()->position());
        phaseStarted_ = Time::unscaledTime;
    }

    // Hands off, reverse until far enough back, hands off again.
    void backOff(GameObject* lifter, GameController* hud) {
        const double in = Time::unscaledTime - phaseStarted_;
        switch (phase_) {
        case Phase::Settling:
            letGo();
            if (in < kSettle) return;
            reverse(hud, true);
            next(Phase::Backing);
            return;
        case Phase::Backing:
            if (glm::distance(Flat(lifter->transform()->position()), backFrom_) < kBackOff && in < kBackSeconds) return;
            reverse(hud, false);
            next(Phase::Resting);
            return;
        default:
            if (in >= kSettle) phase_ = Phase::Driving;
            return;
        }
    }

    void next(Phase p) {
        phase_ = p;
        phaseStarted_ = Time::unscaledTime;
    }

    void reverse(GameController* hud, bool press) {
        if (hands_ == RouteDriver::Hands::Keys) return Input::PushKey(Key::DownArrow, press);
        if (TouchHands::Active()) return TouchHands::Press(press ? TouchPedal::Reverse : TouchPedal::None);
        if (press) hud->ReverseStart();
        else hud->ReverseStop();
    }

    Route route(GameObject* lifter, GameObject* goal) {
        goal_ = goal;
        const glm::vec2 rear = GroundUnder(lifter, kRearAxle);
        const glm::vec2 zone = Flat(goal->transform()->position());
        const glm::vec2 side = sideOf(zone, rear);
        const glm::vec2 approach = zone + side * kApproach;
        const glm::vec2 forward = glm::normalize(Flat(lifter->transform()->forward()));
        Route route{rear};
        if (glm::dot(approach - rear, forward) < 0.0f) {
            const glm::vec2 across(0.0f, rear.y < kAisleZ ? 1.0f : -1.0f);
            AppendHalfTurn(route, rear, rear + across * kTurnWidth, forward);
        }
        AppendLine(route, route.back(), approach);
        AppendLine(route, route.back(), zone - side * kPast);
        return route;
    }

    RouteDriver::Hands hands_;
    Ref<GameObject> lifter_, goal_;
    std::unique_ptr<RouteDriver> driver_;
    Phase phase_ = Phase::Driving;
    glm::vec2 backFrom_{0.0f};
    double phaseStarted_ = 0.0;
};

} // namespace

std::unique_ptr<Pilot> MakeForkLifterPilot(RouteDriver::Hands hands) { return std::make_unique<Level10Pilot>(hands); }

std::unique_ptr<Pilot> MakeLevel10Pilot() { return MakeForkLifterPilot(RouteDriver::Hands::Stick); }

} // namespace gb
