// Site task 4's pilot: the plow truck clears the ice field and parks; the loader, handed the
// task, drives up into "MainParking", on into the ice load the plow heaped up (its bucket
// takes it) and into the drop spot, which completes the task.
#include "scripts/autopilot/PlowTaskPilot.h"

#include "platform/core/GameObject.h"
#include "scripts/GameKeys.h"

namespace gb {
namespace {

constexpr float kLoaderRearAxle = -1.5f;
constexpr float kLoaderWheelbase = 3.0f;
constexpr float kBeyond = 6.0f;            // metres past each goal

class Task4Pilot : public PlowTaskPilot {
public:
    using PlowTaskPilot::PlowTaskPilot;

private:
    static GameObject* shownSpot(const char* marker) {
        Transform* spot = PilotSpot(marker);
        return spot && spot->gameObject()->activeInHierarchy() ? spot->gameObject() : nullptr;
    }

    // The goals in the order the task shows them: the parking, the load, the drop spot.
    static GameObject* goal() {
        if (GameObject* parking = shownSpot(keys::name::MainParking)) return parking;
        if (GameObject* load = GameObject::FindWithTag(keys::tag::LoaderIce)) return load;
        return shownSpot(keys::name::IceDrop1Parking);
    }

    void DriveHandedOn(GameObject* loader) override {
        if (loader->name != keys::name::Loader) return;
        GameObject* at = goal();
        if (!at) {
            if (driver_) driver_->Release();
            return;
        }
        if (at != goal_.get() || !driver_) {
            goal_ = at;
            Route r = StraightPast(GroundUnder(loader, kLoaderRearAxle), Flat(at->transform()->position()), kBeyond);
            if (driver_) {
                driver_->SetRoute(r);
            } else {
                driver_ = std::make_unique<RouteDriver>(PilotHud(), loader, r, hands_);
                driver_->rearAxle = kLoaderRearAxle;
                driver_->wheelbase = kLoaderWheelbase;
                driver_->cruise = 3.0f;
            }
        }
        driver_->Drive();
    }

    Ref<GameObject> goal_;
};

} // namespace

std::unique_ptr<Pilot> MakeTask4Pilot(RouteDriver::Hands hands) { return std::make_unique<Task4Pilot>(hands); }
std::unique_ptr<Pilot> MakeTask4Pilot() { return MakeTask4Pilot(RouteDriver::Hands::Stick); }

} // namespace gb
