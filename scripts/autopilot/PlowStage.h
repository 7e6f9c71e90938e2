#pragma once
// PlowStage: the plow truck's stage of site tasks 2 and 4. It angles the blade a little with
// its lever's key (R), then drives the ice field lane after lane: up one lane, a wide turn,
// down the lane three further on, a wide turn back, so that every turn suits the truck's
// turning circle. The blade's reach covers a lane; a piece the lanes missed is driven at on
// its own. Once the field is cleared it drives into the spot of "plowingparking", which hands
// the task on.
#include "scripts/autopilot/RouteDriver.h"

namespace gb {

class plowTruckWorking;

class PlowStage {
public:
    explicit PlowStage(RouteDriver::Hands hands) : hands_(hands) {}

    // One frame's decisions while the plow truck is the active vehicle.
    void Drive(GameObject* plow);
    // The driver, given up at the hand-over.
    std::unique_ptr<RouteDriver> TakeDriver() { return std::move(driver_); }

    static constexpr float kRearAxle = -1.4f;
    static constexpr float kWheelbase = 3.6f;

private:
    enum class Step { AngleBlade, Clear, Park };

    void angleBlade(GameObject* plow);
    void clear(GameObject* plow, plowTruckWorking* task);
    void park(GameObject* plow);
    void follow(GameObject* plow, Route route);
    Route lanes(glm::vec2 rear, GameObject* field) const;

    RouteDriver::Hands hands_;
    Step step_ = Step::AngleBlade;
    bool keyHeld_ = false;
    bool parkRouted_ = false;
    std::unique_ptr<RouteDriver> driver_;
};

} // namespace gb
