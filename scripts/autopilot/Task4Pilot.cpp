// Site task 4's pilot: the plow truck clears the ice field and parks; the loader, handed the
// task, drives up into "MainParking", on into the ice load the plow heaped up (its bucket
// takes it) and into the drop spot, which completes the task.
#include "scripts/autopilot/PlowPilot.h"

#include "scripts/GameKeys.h"
#include "scripts/driving/CarController.h"
#include "scripts/state/Constants.h"
#include "scripts/state/GameController.h"

namespace gb {
namespace {

constexpr float kLoaderRearAxle = -1.5f;
constexpr float kLoaderWheelbase = 3.0f;
constexpr float kBeyond = 6.0f;            // metres past each goal

class Task4Pilot : public Pilot {
public:
    explicit Task4Pilot(RouteDriver::Hands hands) : hands_(hands), plow_(hands) {}

    void Drive() override {
        GameObject* vehicle = PilotVehicle();
        GameController* hud = PilotHud();
        // Until the countdown is over and the HUD drives the active vehicle, the pedals press nothing.
        if (!Constants::gameStart || !vehicle || !hud || !hud->carscript || hud->carscript->gameObject() != vehicle) return;
        // At a hand-over the stick and pedals are let go (the stick also works the new panel's
        // levers); the new vehicle's controller starts in the next frame.
        if (vehicle != seen_.get()) {
            seen_ = vehicle;
            letGo_.From(plow_.TakeDriver());
            letGo_.From(std::move(driver_));
            return;
        }
        if (letGo_.Busy()) return;
        if (vehicle->name == keys::name::PlowTruck) plow_.Drive(vehicle);
        else if (vehicle->name == keys::name::Loader) loader(vehicle);
    }

private:
    static GameObject* shownSpot(const char* marker) {
        GameObject* m = GameObject::Find(marker);
        Transform* spot = m ? m->transform()->GetChild(0) : nullptr;
        return spot && spot->gameObject()->activeInHierarchy() ? spot->gameObject() : nullptr;
    }

    // The goals in the order the task shows them: the parking, the load, the drop spot.
    static GameObject* goal() {
        if (GameObject* parking = shownSpot(keys::name::MainParking)) return parking;
        if (GameObject* load = GameObject::FindWithTag(keys::tag::LoaderIce)) return load;
        return shownSpot(keys::name::IceDrop1Parking);
    }

    void loader(GameObject* loader) {
        GameObject* at = goal();
        if (!at) {
            if (driver_) driver_->Release();
            return;
        }
        if (at != goal_.get() || !driver_) {
            goal_ = at;
            const glm::vec3 rear = loader->transform()->TransformPoint({0, 0, kLoaderRearAxle});
            const glm::vec2 from(rear.x, rear.z), to(at->transform()->position().x, at->transform()->position().z);
            Route r{from};
            AppendLine(r, from, to + glm::normalize(to - from) * kBeyond);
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

    RouteDriver::Hands hands_;
    PlowStage plow_;
    Ref<GameObject> seen_;
    LetGo letGo_;
    Ref<GameObject> goal_;
    std::unique_ptr<RouteDriver> driver_;
};

} // namespace

std::unique_ptr<Pilot> MakeTask4Pilot(RouteDriver::Hands hands) { return std::make_unique<Task4Pilot>(hands); }
std::unique_ptr<Pilot> MakeTask4Pilot() { return MakeTask4Pilot(RouteDriver::Hands::Stick); }

} // namespace gb
