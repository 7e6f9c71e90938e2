// Level 6: drive to the arrow's goal (the filling zone at the mixture tank); while the truck
// fills, its controls are gone and the pilot waits; when they come back, the arrow points at
// the final zone. The truck first pulls out ahead, turning the way of the goal, so it leaves
// the filling zone forwards and does not drive back through it (which would unload there).
#include "scripts/autopilot/ArrowGoal.h"
#include "scripts/autopilot/LiftingPilots.h"

namespace gb {
namespace {

constexpr float kPullOut = 8.0f;     // metres ahead before turning for the next goal
constexpr float kSideways = 8.0f;    // metres toward the goal's side on the way out
constexpr float kRearAxle = -1.6f;   // the mixer truck's rear axle, local z
constexpr float kWheelbase = 3.2f;


class Level6Pilot : public Pilot {
public:
    explicit Level6Pilot(RouteDriver::Hands hands) : hands_(hands) {}

    void Drive() override {
        GameObject* truck = PilotVehicle();
        GameObject* goal = ArrowTarget(truck);
        if (!truck || !goal) return;
        if (!DrivingControlsShown()) {   // held at a stop: the pedals were taken from the player
            if (driver_) driver_->Release();
            return;
        }
        if (!driver_ || truck != truck_.get()) {
            truck_ = truck;
            driver_ = std::make_unique<RouteDriver>(PilotHud(), truck, route(truck, goal), hands_);
            driver_->rearAxle = kRearAxle;
            driver_->wheelbase = kWheelbase;
        } else if (goal != goal_.get()) {
            driver_->SetRoute(route(truck, goal));
        }
        driver_->Drive();
    }

private:
    Route route(GameObject* truck, GameObject* goal) {
        goal_ = goal;
        const Transform* t = truck->transform();
        const glm::vec2 rear = GroundUnder(truck, kRearAxle);
        const glm::vec2 forward = glm::normalize(Flat(t->forward()));
        const glm::vec2 target = Flat(goal->transform()->position());
        Route route{rear};
        if (glm::dot(target - rear, forward) < 0.0f) {
            const glm::vec2 left(-forward.y, forward.x);
            const float side = glm::dot(target - rear, left) >= 0.0f ? 1.0f : -1.0f;
            AppendLine(route, rear, rear + forward * kPullOut + left * side * kSideways);
        }
        AppendLine(route, route.back(), target);
        return route;
    }

    RouteDriver::Hands hands_;
    Ref<GameObject> truck_, goal_;
    std::unique_ptr<RouteDriver> driver_;
};

} // namespace

std::unique_ptr<Pilot> MakeMixerTruckPilot(RouteDriver::Hands hands) { return std::make_unique<Level6Pilot>(hands); }

std::unique_ptr<Pilot> MakeLevel6Pilot() { return MakeMixerTruckPilot(RouteDriver::Hands::Stick); }

} // namespace gb
