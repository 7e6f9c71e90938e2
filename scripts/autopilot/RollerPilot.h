#pragma once
// RollerPilot: the road roller's levels. Drives lane after lane over every target still
// tagged `tag` and plans again over what is left whenever the route runs out.
#include "scripts/autopilot/Pilot.h"
#include "scripts/autopilot/RouteDriver.h"

#include <string>

namespace gb {

class RollerPilot : public Pilot {
public:
    explicit RollerPilot(std::string tag, RouteDriver::Hands hands = RouteDriver::Hands::Stick)
        : tag_(std::move(tag)), hands_(hands) {}
    void Drive() override;

private:
    Route route(GameObject* roller) const;

    std::string tag_;
    RouteDriver::Hands hands_;
    Ref<GameObject> roller_;
    std::unique_ptr<RouteDriver> driver_;
};

} // namespace gb
