#pragma once
// PlowTaskPilot: site tasks 2 and 4 open alike. The plow truck clears the ice field and parks
// (PlowStage), which hands the task on; each task's own pilot plays the machines after it. At
// a hand-over the stick and pedals are let go, and the new vehicle's controller starts in the
// next frame.
#include "scripts/autopilot/LetGo.h"
#include "scripts/autopilot/Pilot.h"
#include "scripts/autopilot/PlowStage.h"

namespace gb {

class PlowTaskPilot : public Pilot {
public:
    explicit PlowTaskPilot(RouteDriver::Hands hands) : hands_(hands), plow_(hands) {}
    void Drive() final;

protected:
    // One frame's decisions for a machine the plow handed on to.
    virtual void DriveHandedOn(GameObject* vehicle) = 0;

    RouteDriver::Hands hands_;
    LetGo letGo_;
    std::unique_ptr<RouteDriver> driver_;   // the handed-on machine's

private:
    PlowStage plow_;
    Ref<GameObject> seen_;
};

std::unique_ptr<Pilot> MakeTask2Pilot(RouteDriver::Hands hands);
std::unique_ptr<Pilot> MakeTask4Pilot(RouteDriver::Hands hands);

} // namespace gb
