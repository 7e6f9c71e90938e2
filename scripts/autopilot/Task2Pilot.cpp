// Site task 2's pilot: the plow truck clears the ice field and parks; the dumper, handed the
// task, drives up beside the excavator into "dumperparking"; the excavator, handed it in
// turn, digs the two ice heaps the plow left, swings right over the dumper and tips the
// bucket, until no heap is left, then drives into "MainParking", which ends the task.
// Levers are set and their own handlers called, as a finger on the panel does.
#include "scripts/autopilot/ExcavatorLevers.h"
#include "scripts/autopilot/PlowTaskPilot.h"

#include "platform/core/GameObject.h"
#include "scripts/GameKeys.h"
#include "scripts/machines/earth/ScoopWorking.h"

namespace gb {
namespace {

constexpr float kDumperRearAxle = -1.8f;
constexpr float kExcavatorRearAxle = -1.3f;
constexpr float kBeyond = 6.0f;           // metres past a goal
constexpr float kDigReach = 7.5f;         // metres from the excavator to the heaps it digs

// The heaps still standing (tag "sanddheri"), and whether one is dug down by the first fill.
bool heapsLeft() { return !GameObject::FindGameObjectsWithTag(keys::tag::SandHeap).empty(); }
bool aHeapWorn() {
    for (GameObject* heap : GameObject::FindGameObjectsWithTag(keys::tag::SandHeap))
        if (heap->transform()->localScale().z < 0.1f) return true;
    return !heapsLeft();
}

class Task2Pilot : public PlowTaskPilot {
public:
    explicit Task2Pilot(RouteDriver::Hands hands) : PlowTaskPilot(hands), arm_(hands) {}

private:
    enum class Step { Approach, Lower, Unload, ToParking };

    void DriveHandedOn(GameObject* vehicle) override {
        arm_.Tick();
        if (vehicle->name == keys::name::Dumper) driveTo(vehicle, keys::name::DumperParking, kDumperRearAxle, 4.0f, 2.0f);
        else if (vehicle->name == keys::name::ScoopExcavator) excavator(vehicle);
    }

    void excavator(GameObject* e) {
        switch (step_) {
        case Step::Approach:
            // Up to the first heap: the bucket, lowered, reaches it from kDigReach short of it.
            if (!driver_) {
                const auto heaps = GameObject::FindGameObjectsWithTag(keys::tag::SandHeap);
                if (heaps.empty()) return next(Step::ToParking);
                const glm::vec3 dig = heaps.front()->transform()->position() - e->transform()->forward() * (kDigReach - kExcavatorRearAxle);
                Route r{GroundUnder(e, kExcavatorRearAxle)};
                AppendLine(r, r.back(), Flat(dig));
                driver_ = std::make_unique<RouteDriver>(PilotHud(), e, r, hands_);
                driver_->cruise = 1.5f;
            }
            driver_->Drive();
            if (driver_->finished()) next(Step::Lower);
            return;
        case Step::Lower:
            // Until the bucket is in the heaps. The first fill wears a heap down while the bucket
            // stays in it; every later one takes what it touches.
            if (ScoopWorking::icepicked && (ScoopWorking::icecount > 1 || aHeapWorn())) next(Step::Unload);
            else arm_.Dig(e);
            return;
        case Step::Unload:
            if (arm_.Unload(e, ScoopWorking::icepicked)) next(heapsLeft() ? Step::Lower : Step::ToParking);
            return;
        case Step::ToParking:
            driveTo(e, keys::name::MainParking, kExcavatorRearAxle, 2.6f, 3.0f);
            return;
        }
    }

    void next(Step s) {
        arm_.Release();
        letGo_.From(std::move(driver_));
        step_ = s;
    }

    // Straight at the marker's spot and a little beyond, at a walking pace.
    void driveTo(GameObject* vehicle, const char* marker, float rearAxle, float wheelbase, float cruise) {
        if (!driver_) {
            Transform* spot = PilotSpot(marker);
            if (!spot) return;
            driver_ = std::make_unique<RouteDriver>(PilotHud(), vehicle, StraightPast(GroundUnder(vehicle, rearAxle), Flat(spot->position()), kBeyond), hands_);
            driver_->rearAxle = rearAxle;
            driver_->wheelbase = wheelbase;
            driver_->cruise = cruise;
        }
        driver_->Drive();
    }

    ExcavatorLevers arm_;
    Step step_ = Step::Approach;
};

} // namespace

std::unique_ptr<Pilot> MakeTask2Pilot(RouteDriver::Hands hands) { return std::make_unique<Task2Pilot>(hands); }
std::unique_ptr<Pilot> MakeTask2Pilot() { return MakeTask2Pilot(RouteDriver::Hands::Stick); }

} // namespace gb
