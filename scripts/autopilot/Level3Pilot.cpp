// Level 3's pilot: drives the excavator through the cones to the heap, digs with the boom,
// swings right over the dumper and tips the bucket, twice; after the hand-over drives the
// dumper to its parking, and after the hand-back the excavator to "destination". Levers are
// set and their own handlers called, as a finger on the panel does.
#include "scripts/autopilot/Pilot.h"
#include "scripts/autopilot/RouteDriver.h"

#include "platform/core/GameObject.h"
#include "scripts/GameKeys.h"
#include "scripts/driving/CarController.h"
#include "scripts/state/Constants.h"
#include "scripts/state/GameController.h"
#include "scripts/machines/MachineTools.h"
#include "scripts/machines/earth/ExcavatorWorkingToolsInput.h"
#include "scripts/machines/earth/ScoopWorking.h"
#include "scripts/machines/earth/craneworking.h"

#include <glm/gtc/quaternion.hpp>

#include <string>

namespace gb {
namespace {

using Tools = ExcavatorWorkingToolsInput;

constexpr glm::vec2 kDigAt{0.0f, 10.7f};   // rear axle where the bucket reaches the heap
constexpr float kSwingToDumper = 90.0f;    // degrees right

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
    float a = glm::degrees(std::atan2(f.x, f.z));
    return a < 0.0f ? a + 360.0f : a;
}

class Level3Pilot : public Pilot {
public:
    void Drive() override {
        GameObject* vehicle = PilotVehicle();
        GameController* hud = PilotHud();
        // Until the start countdown is over and the HUD drives the active vehicle, the pedals
        // would press nothing.
        if (!Constants::gameStart || !vehicle || !hud || !hud->carscript || hud->carscript->gameObject() != vehicle) return;
        if (vehicle->name == keys::name::ScoopExcavator) excavator(vehicle);
        else if (vehicle->name == keys::name::Dumper) driveTo(vehicle, "dumperparking");
    }

private:
    enum class Step { Approach, Lower, Raise, SwingOut, Tip, SwingBack, ToDestination };

    void excavator(GameObject* e) {
        if (e != machine_.get()) start(e);
        GameObject* upper = child(e, "CraneUperPart");
        GameObject* boom = child(e, "Boom");
        const double boomX = tools::RotationPart(boom, tools::Part::X);
        switch (step_) {
        case Step::Approach:
            driver_->Drive();
            if (driver_->finished()) step_ = Step::Lower;
            return;
        case Step::Lower:
            // Boom down; at its limit the bucket curls in, then the dipper reaches out, until
            // the bucket is in what is left of the heap.
            if (ScoopWorking::icepicked && heapDug()) {
                next(Step::Raise);
            } else if (boomX < -0.012) {
                lever(Tools::kBoomLever, 0.0f);
            } else if (tools::RotationPart(child(e, "BucketJoint"), tools::Part::X) < 0.85) {
                lever(Tools::kBucketLever, 0.0f);
            } else {
                lever(Tools::kDipperLever, 1.0f);
            }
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
            if (swingAngle(upper) < 3.0f || swingAngle(upper) > 300.0f) next(levelOpen() ? Step::ToDestination : Step::Lower);
            else lever(Tools::kSwingLever, 0.0f);
            return;
        case Step::ToDestination:
            driveTo(e, keys::name::Destination);
            return;
        }
    }

    bool levelOpen() const { return ScoopWorking::icecount >= 2; }

    // The first fill wears the heap down while the bucket stays in it; the second takes it.
    static bool heapDug() {
        GameObject* heap = GameObject::Find(keys::name::ExcavationSand);
        return !heap || heap->transform()->localScale().z < 0.1f;
    }

    void start(GameObject* e) {
        machine_ = e;
        const glm::vec3 rear = e->transform()->TransformPoint({0, 0, -1.3f});
        Route r{{rear.x, rear.z}};
        AppendLine(r, r.back(), kDigAt);
        driver_ = std::make_unique<RouteDriver>(PilotHud(), e, r);
        driver_->cruise = 3.0f;
        if (step_ != Step::Approach) step_ = Step::ToDestination;
    }

    void next(Step s) {
        release();
        step_ = s;
    }

    // Holds one lever: set off rest, its handler called once; the release handler lets go.
    void lever(const char* name, float value) {
        if (held_lever_ == name) return;
        release();
        tools::SetLever(name, value);
        Tools* t = panel();
        if (!t) return;
        if (name == Tools::kSwingLever) t->RoateCrane();
        else if (name == Tools::kDipperLever) t->RotateUp();
        else if (name == Tools::kBoomLever) t->CraneExtend();
        else t->CraneTool();
        held_lever_ = name;
    }
    void release() {
        if (!held_lever_) return;
        if (Tools* t = panel()) t->ReleaseRotateButton();
        held_lever_ = nullptr;
    }
    static Tools* panel() {
        GameObject* p = GameObject::Find("ExcavatorPanel");
        return p ? p->GetComponent<Tools>() : nullptr;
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
            const glm::vec3 rear = vehicle->transform()->TransformPoint({0, 0, -1.3f});
            const glm::vec3 g = goal->transform()->position();
            Route r{{rear.x, rear.z}};
            AppendLine(r, r.back(), {g.x, g.z});
            AppendLine(r, r.back(), {g.x, g.z + 6.0f});
            driver_ = std::make_unique<RouteDriver>(PilotHud(), vehicle, r);
            driver_->cruise = 3.0f;
        }
        driver_->Drive();
    }

    Ref<GameObject> machine_, routeFor_;
    std::string routeTarget_;
    const char* held_lever_ = nullptr;
    std::unique_ptr<RouteDriver> driver_;
    Step step_ = Step::Approach;
};

} // namespace

std::unique_ptr<Pilot> MakeLevel3Pilot() { return std::make_unique<Level3Pilot>(); }

} // namespace gb
