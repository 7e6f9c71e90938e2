#pragma once
// RollerPilot: the road roller's levels. Drives lane after lane over every target still
// tagged `tag` and plans again over what is left whenever the route runs out.
#include "scripts/autopilot/Pilot.h"
#include "scripts/autopilot/RouteDriver.h"

#include <string>

namespace gb {

class RollerPilot : public Pilot {
public:
    explicit RollerPilot(std::string tag) : tag_(std::move(tag)) {}
    void Drive() override;

private:
    void plan(GameObject* roller);

    std::string tag_;
    Ref<GameObject> roller_;
    std::unique_ptr<RouteDriver> driver_;
};

} // namespace gb
