// Site task 2's pilot: the plow truck clears the ice field and parks; the dumper, handed the
// task, drives up beside the excavator into "dumperparking"; the excavator, handed it in
// turn, digs the two ice heaps the plow left, swings right over the dumper and tips the
// bucket, until no heap is left, then drives into "MainParking", which ends the task.
// Levers are set and their own handlers called, as a finger on the panel does.
#include "scripts/autopilot/PlowPilot.h"

#include "platform/core/GameObject.h"
#include "scripts/GameKeys.h"
#include "scripts/driving/CarController.h"
#include "scripts/machines/MachineTools.h"
#include "scripts/machines/earth/ExcavatorWorkingToolsInput.h"
#include "scripts/machines/earth/ScoopWorking.h"
#include "scripts/machines/earth/craneworking.h"
#include "scripts/state/Constants.h"
#include "scripts/state/GameController.h"

#include <cmath>

namespace gb {
namespace {

using Tools = ExcavatorWorkingToolsInput;

constexpr float kSwingToDumper = 90.0f;   // degrees right
constexpr float kDumperRearAxle = -1.8f;
constexpr float kExcavatorRearAxle = -1.3f;
constexpr float kBeyond = 6.0f;           // metres past a goal
constexpr float kDigReach = 7.5f;         // metres from the excavator to the heaps it digs

GameObject* child(GameObject* root, const char* name) {
    if (!root) return nullptr;
    if (root->name == name) return root;
    for (Transform* t : root->transform()->children())
        if (GameObject* g = child(t->gameObject(), name)) return g;
    return nullptr;
}

// Swing angle right of forward, 0 to 360.
float swingAngle(GameObject* upper) {
    const glm::vec3 f = upper->transform()->localRotation() * glm::vec3(0, 0, 1);
    const float a = glm::degrees(std::atan2(f.x, f.z));
    return a < 0.0f ? a + 360.0f : a;
}

// The heaps still standing (tag "sanddheri"), and whether one is dug down by the first fill.
bool heapsLeft() { return !GameObject::FindGameObjectsWithTag(keys::tag::SandHeap).empty(); }
bool aHeapWorn() {
    for (GameObject* heap : GameObject::FindGameObjectsWithTag(keys::tag::SandHeap))
        if (heap->transform()->localScale().z < 0.1f) return true;
    return !heapsLeft();
}

class Task2Pilot : public Pilot {
public:
    explicit Task2Pilot(RouteDriver::Hands hands) : hands_(hands), plow_(hands) {}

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
        routeFor_ = nullptr;
            return;
        }
        if (letGo_.Busy()) return;
        if (vehicle->name == keys::name::PlowTruck) plow_.Drive(vehicle);
        else if (vehicle->name == keys::name::Dumper) driveTo(vehicle, keys::name::DumperParking, kDumperRearAxle, 4.0f, 2.0f);
        else if (vehicle->name == keys::name::ScoopExcavator) excavator(vehicle);
    }

private:
    enum class Step { Approach, Lower, Raise, SwingOut, Tip, SwingBack, ToParking };

    void excavator(GameObject* e) {
        GameObject* upper = child(e, "CraneUperPart");
        const double boomX = tools::RotationPart(child(e, "Boom"), tools::Part::X);
        switch (step_) {
        case Step::Approach:
            // Up to the first heap: the bucket, lowered, reaches it from kDigReach short of it.
            if (!driver_) {
                const auto heaps = GameObject::FindGameObjectsWithTag(keys::tag::SandHeap);
                if (heaps.empty()) return next(Step::ToParking);
                const glm::vec3 rear = e->transform()->TransformPoint({0, 0, kExcavatorRearAxle});
                const glm::vec3 dig = heaps.front()->transform()->position() - e->transform()->forward() * (kDigReach - kExcavatorRearAxle);
                Route r{{rear.x, rear.z}};
                AppendLine(r, r.back(), {dig.x, dig.z});
                driver_ = std::make_unique<RouteDriver>(PilotHud(), e, r, hands_);
                driver_->cruise = 1.5f;
            }
            driver_->Drive();
            if (driver_->finished()) next(Step::Lower);
            return;
        case Step::Lower:
            // Boom down; at its limit the bucket curls in, then the dipper reaches out, until
            // the bucket is in the heaps. The first fill wears a heap down while the bucket
            // stays in it; every later one takes what it touches.
            if (ScoopWorking::icepicked && (ScoopWorking::icecount > 1 || aHeapWorn())) next(Step::Raise);
            else if (boomX < -0.012) lever(Tools::kBoomLever, 0.0f);
            else if (tools::RotationPart(child(e, "BucketJoint"), tools::Part::X) < 0.85) lever(Tools::kBucketLever, 0.0f);
            else lever(Tools::kDipperLever, 1.0f);
            return;
        case Step::Raise:
            if (boomX < -0.45) next(Step::SwingOut);
            else lever(Tools::kBoomLever, 1.0f);
            return;
        case Step::SwingOut:
            if (swingAngle(upper) >= kSwingToDumper && swingAngle(upper) < 180.0f) next(Step::Tip);
            else lever(Tools::kSwingLever, 1.0f);
            return;
        case Step::Tip:
            if (!ScoopWorking::icepicked && !craneworking::ScoopNow) next(Step::SwingBack);
            else if (!ScoopWorking::icepicked) lever(Tools::kBucketLever, 0.0f);
            else lever(Tools::kBucketLever, 1.0f);
            return;
        case Step::SwingBack:
            if (swingAngle(upper) < 3.0f || swingAngle(upper) > 300.0f) next(heapsLeft() ? Step::Lower : Step::ToParking);
            else lever(Tools::kSwingLever, 0.0f);
            return;
        case Step::ToParking:
            driveTo(e, keys::name::MainParking, kExcavatorRearAxle, 2.6f, 3.0f);
            return;
        }
    }

    void next(Step s) {
        release();
        letGo_.From(std::move(driver_));
        step_ = s;
    }

    // Holds one lever: set off rest, its handler called once; the release handler lets go.
    void lever(const char* name, float value) {
        if (heldLever_ == name) return;
        release();
        tools::SetLever(name, value);
        Tools* t = panel();
        if (!t) return;
        if (name == Tools::kSwingLever) t->RoateCrane();
        else if (name == Tools::kDipperLever) t->RotateUp();
        else if (name == Tools::kBoomLever) t->CraneExtend();
        else t->CraneTool();
        heldLever_ = name;
    }
    void release() {
        if (!heldLever_) return;
        if (Tools* t = panel()) t->ReleaseRotateButton();
        heldLever_ = nullptr;
    }
    static Tools* panel() {
        GameObject* p = GameObject::Find("ExcavatorPanel");
        return p ? p->GetComponent<Tools>() : nullptr;
    }

    // Straight at the marker's spot and a little beyond, at a walking pace.
    void driveTo(GameObject* vehicle, const char* marker, float rearAxle, float wheelbase, float cruise) {
        if (vehicle != routeFor_.get() || !driver_) {
            GameObject* m = GameObject::Find(marker);
            Transform* spot = m ? m->transform()->GetChild(0) : nullptr;
            if (!spot) return;
            routeFor_ = vehicle;
            const glm::vec3 rear = vehicle->transform()->TransformPoint({0, 0, rearAxle});
            const glm::vec2 from(rear.x, rear.z), to(spot->position().x, spot->position().z);
            Route r{from};
            AppendLine(r, from, to + glm::normalize(to - from) * kBeyond);
            driver_ = std::make_unique<RouteDriver>(PilotHud(), vehicle, r, hands_);
            driver_->rearAxle = rearAxle;
            driver_->wheelbase = wheelbase;
            driver_->cruise = cruise;
        }
        driver_->Drive();
    }

    RouteDriver::Hands hands_;
    PlowStage plow_;
    Ref<GameObject> seen_;
    LetGo letGo_;
    Step step_ = Step::Approach;
    const char* heldLever_ = nullptr;
    Ref<GameObject> routeFor_;
    std::unique_ptr<RouteDriver> driver_;
};

} // namespace

std::unique_ptr<Pilot> MakeTask2Pilot(RouteDriver::Hands hands) { return std::make_unique<Task2Pilot>(hands); }
std::unique_ptr<Pilot> MakeTask2Pilot() { return MakeTask2Pilot(RouteDriver::Hands::Stick); }

} // namespace gb
