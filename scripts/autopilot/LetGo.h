#pragma once
// LetGo: lets go of a driver that is done with its vehicle: its pedals and keys are released
// frame after frame until each may change (RouteDriver::kMinHold), then it is dropped. A
// keyboard player lifts their fingers the same way at a hand-over.
#include "scripts/autopilot/RouteDriver.h"

#include <memory>
#include <vector>

namespace gb {

class LetGo {
public:
    void From(std::unique_ptr<RouteDriver> driver) {
        if (!driver) return;
        leaving_.push_back(std::move(driver));
        until_ = Time::unscaledTime + 2.0 * RouteDriver::kMinHold;
    }
    // Whether a driver is still letting go; call once a frame before anything is pressed.
    bool Busy() {
        if (leaving_.empty()) return false;
        for (auto& d : leaving_) d->Release();
        if (Time::unscaledTime < until_) return true;
        leaving_.clear();
        return false;
    }

private:
    std::vector<std::unique_ptr<RouteDriver>> leaving_;
    double until_ = 0.0;
};

} // namespace gb
