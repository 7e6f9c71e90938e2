// Level 3's pilot: drives the excavator through the cones to the heap, digs with the boom,
// swings right over the dumper and tips the bucket, twice; after the hand-over drives the
// dumper to its parking, and after the hand-back the excavator to "destination". Levers are
// set and their own handlers called, as a finger on the panel does, or (Hands::Keys) pressed
// by their keys, as the keyboard script plays it.
#include "scripts/autopilot/Level3Pilot.h"

#include "scripts/autopilot/ExcavatorLevers.h"
#include "scripts/autopilot/LetGo.h"

#include "platform/core/GameObject.h"
#include "scripts/GameKeys.h"
#include "scripts/machines/earth/ScoopWorking.h"

#include <string>

namespace gb {
namespace {

constexpr glm::vec2 kDigAt{0.0f, 10.7f};   // rear axle where the bucket reaches the heap

class Level3Pilot : public Pilot {
public:
    explicit Level3Pilot(RouteDriver::Hands hands) : hands_(hands), arm_(hands) {}

    void Drive() override {
        arm_.Tick();
        GameObject* vehicle = PilotDrivenVehicle();
        if (!vehicle) return;
        if (vehicle != driving_.get()) handOver(vehicle);
        if (letGo_.Busy()) return;
        if (vehicle->name == keys::name::ScoopExcavator) excavator(vehicle);
        else if (vehicle->name == keys::name::Dumper) driveTo(vehicle, "dumperparking");
    }

private:
    enum class Step { Approach, Lower, Unload, ToDestination };

    void excavator(GameObject* e) {
        if (e != machine_.get()) start(e);
        // A finished route holds the brake; a key may change only after its shortest hold,
        // so it is driven on while the arm works, or W stays down.
        if (step_ == Step::Lower || step_ == Step::Unload) holdStill();
        switch (step_) {
        case Step::Approach:
            driver_->Drive();
            if (driver_->finished()) step_ = Step::Lower;
            return;
        case Step::Lower:
            // Until the bucket is in what is left of the heap.
            if (ScoopWorking::icepicked && heapDug()) next(Step::Unload);
            else arm_.Dig(e);
            return;
        case Step::Unload:
            if (arm_.Unload(e, ScoopWorking::icepicked)) next(levelOpen() ? Step::ToDestination : Step::Lower);
            return;
        case Step::ToDestination:
            driveTo(e, keys::name::Destination);
            return;
        }
    }

    void holdStill() {
        if (driver_ && driver_->finished()) driver_->Drive();
    }

    // The HUD hands the pedals held to the next vehicle: let go of the last one's first, or
    // the excavator drives off while it unloads, with whatever the dumper's speed hold had down.
    void handOver(GameObject* vehicle) {
        arm_.Release();
        letGo_.From(std::move(driver_));
        routeFor_ = nullptr;
        driving_ = vehicle;
    }

    bool levelOpen() const { return ScoopWorking::icecount >= 2; }

    // The first fill wears the heap down while the bucket stays in it; the second takes it.
    static bool heapDug() {
        GameObject* heap = GameObject::Find(keys::name::ExcavationSand);
        return !heap || heap->transform()->localScale().z < 0.1f;
    }

    void start(GameObject* e) {
        machine_ = e;
        Route r{GroundUnder(e, -1.3f)};
        AppendLine(r, r.back(), kDigAt);
        driver_ = std::make_unique<RouteDriver>(PilotHud(), e, r, hands_);
        driver_->cruise = 3.0f;
        if (step_ != Step::Approach) step_ = Step::ToDestination;
    }

    void next(Step s) {
        arm_.Release();
        step_ = s;
    }

    void driveTo(GameObject* vehicle, const char* target) {
        if (vehicle != routeFor_.get() || routeTarget_ != target) {
            GameObject* goal = GameObject::Find(target);
            if (!goal) {
                if (driver_) driver_->Release();
                return;
            }
            routeFor_ = vehicle;
            routeTarget_ = target;
            const glm::vec3 g = goal->transform()->position();
            Route r{GroundUnder(vehicle, -1.3f)};
            AppendLine(r, r.back(), {g.x, g.z});
            AppendLine(r, r.back(), {g.x, g.z + 6.0f});
            driver_ = std::make_unique<RouteDriver>(PilotHud(), vehicle, r, hands_);
            driver_->cruise = 3.0f;
        }
        driver_->Drive();
    }

    RouteDriver::Hands hands_;
    ExcavatorLevers arm_;
    LetGo letGo_;
    Ref<GameObject> machine_, routeFor_, driving_;
    std::string routeTarget_;
    std::unique_ptr<RouteDriver> driver_;
    Step step_ = Step::Approach;
};

} // namespace

std::unique_ptr<Pilot> MakeLevel3Pilot(RouteDriver::Hands hands) { return std::make_unique<Level3Pilot>(hands); }
std::unique_ptr<Pilot> MakeLevel3Pilot() { return MakeLevel3Pilot(RouteDriver::Hands::Stick); }

} // namespace gb
