// Level 10: drive to the arrow's goal, a zone before a box stack or a shelf, coming at it
// straight from the aisle; once the zone is touched (the arrow turns to the next one, or the
// last zone goes), back off with the reverse pedal and turn for the next goal.
#include "platform/core/Time.h"
#include "scripts/autopilot/ArrowGoal.h"
#include "scripts/autopilot/Pilot.h"
#include "scripts/autopilot/RouteDriver.h"

#include <cmath>

namespace gb {
namespace {

constexpr float kApproach = 6.0f;       // metres before the zone where the straight run starts
constexpr float kPast = 1.5f;           // the route runs this far past the zone's centre
constexpr float kBackOff = 4.0f;        // metres backed off after each step
constexpr float kBackSeconds = 4.0f;    // longest backing, should something stand behind
constexpr float kRearAxle = -0.8f;      // the fork lifter's rear axle, local z
constexpr float kWheelbase = 1.5f;

glm::vec2 ground(glm::vec3 p) { return {p.x, p.z}; }

// The unit axis, x or z, along which `from` lies from `zone`.
glm::vec2 sideOf(glm::vec2 zone, glm::vec2 from) {
    const glm::vec2 d = from - zone;
    if (std::abs(d.x) >= std::abs(d.y)) return {d.x >= 0.0f ? 1.0f : -1.0f, 0.0f};
    return {0.0f, d.y >= 0.0f ? 1.0f : -1.0f};
}

class Level10Pilot : public Pilot {
public:
    void Drive() override {
        GameObject* lifter = PilotVehicle();
        GameController* hud = PilotHud();
        if (!lifter || !hud || done_) return;
        if (backing_) return backOff(lifter, hud);
        GameObject* goal = ArrowTarget(lifter);
        if (goal_ && (goal != goal_.get() || !goal_->activeInHierarchy())) return stepDone(lifter, hud, goal);
        if (!goal) return;
        if (!driver_) plan(lifter, goal);
        driver_->Drive();
    }

private:
    void stepDone(GameObject* lifter, GameController* hud, GameObject* goal) {
        if (driver_) driver_->Release();
        driver_.reset();
        if (goal == goal_.get()) {   // the last zone is gone: the level is over
            hud->ApplyBreak();
            done_ = true;
            return;
        }
        goal_ = nullptr;
        backing_ = true;
        backFrom_ = ground(lifter->transform()->position());
        backStarted_ = Time::time;
        hud->ReverseStart();
    }

    void backOff(GameObject* lifter, GameController* hud) {
        const float moved = glm::distance(ground(lifter->transform()->position()), backFrom_);
        if (moved < kBackOff && Time::time - backStarted_ < kBackSeconds) return;
        hud->ReverseStop();
        backing_ = false;
    }

    void plan(GameObject* lifter, GameObject* goal) {
        goal_ = goal;
        const glm::vec2 rear = ground(lifter->transform()->TransformPoint({0, 0, kRearAxle}));
        const glm::vec2 zone = ground(goal->transform()->position());
        const glm::vec2 side = sideOf(zone, rear);
        Route route{rear};
        AppendLine(route, rear, zone + side * kApproach);
        AppendLine(route, route.back(), zone - side * kPast);
        driver_ = std::make_unique<RouteDriver>(PilotHud(), lifter, route);
        driver_->rearAxle = kRearAxle;
        driver_->wheelbase = kWheelbase;
        driver_->lookahead = 3.0f;
        driver_->cruise = 3.5f;
        driver_->turning = 1.8f;
    }

    Ref<GameObject> goal_;
    std::unique_ptr<RouteDriver> driver_;
    bool backing_ = false;
    bool done_ = false;
    glm::vec2 backFrom_{0.0f};
    double backStarted_ = 0.0;
};

} // namespace

std::unique_ptr<Pilot> MakeLevel10Pilot() { return std::make_unique<Level10Pilot>(); }

} // namespace gb
