#include "scripts/autopilot/DrillSitePilot.h"

#include "scripts/autopilot/ExcavatorLevers.h"

#include "platform/core/GameObject.h"
#include "scripts/GameKeys.h"
#include "scripts/machines/earth/DrillerWorking.h"
#include "scripts/machines/earth/ExcavatorWorkingToolsInput.h"
#include "scripts/machines/earth/ScoopWorking.h"
#include "scripts/machines/earth/cutterworking.h"

#include <optional>
#include <string>

namespace gb {
namespace {

using Tools = ExcavatorWorkingToolsInput;

// The course in the task group's own frame (+Z from the machines' start toward the rock).
constexpr glm::vec3 kToolWork{-0.3f, 0, 1.8f};      // root where a lowered tool meets the rock's top
constexpr float kBucketReach = 5.9f;                // bucket at rest, ahead of the excavator's root
constexpr float kCreepSlack = 0.5f;                 // metres the bucket creeps past a piece left out of reach
constexpr float kStraight = 1.5f;                   // degrees off straight ahead that count as straight
constexpr float kStraightByKeys = 4.0f;             // a key held its shortest turns the arm 3 degrees
constexpr double kPressIn = 0.008;                  // boom's x component past the first touch: about 0.9 degrees

class DrillSitePilot : public Pilot {
public:
    DrillSitePilot(const char* group, RouteDriver::Hands hands) : groupName_(group), hands_(hands), arm_(hands) {}

    void Drive() override {
        arm_.Tick();
        GameObject* vehicle = PilotDrivenVehicle();
        if (!vehicle) return;
        if (!group_) group_ = GameObject::Find(groupName_);
        if (!group_) return;
        if (vehicle != machine_.get()) {
            if (keys() && handedOverAt_ < 0.0) handedOverAt_ = Time::unscaledTime;
            // The last machine's keys are let go once each has been held its shortest.
            if (keys() && Time::unscaledTime - handedOverAt_ < RouteDriver::kMinHold + 1e-3) return;
            handedOverAt_ = -1.0;
            begin(vehicle);
        }
        const std::string& name = vehicle->name;
        if (name == keys::name::DrillerExcavator || name == keys::name::CutterExcavator) toolMachine(vehicle);
        else if (name == keys::name::Dumper) driveOn();
        else if (name == keys::name::ScoopExcavator) excavator(vehicle);
    }

private:
    enum class Step { ToRock, Lower, Work, Lift, ToSpot, Approach, Unload, Settle, ToMain };

    glm::vec3 world(glm::vec3 local) const { return group_->transform()->TransformPoint(local); }
    glm::vec3 marker(const char* name) const {
        Transform* t = group_->transform()->Find(name);
        return t ? t->position() : group_->transform()->position();
    }
    glm::vec3 forward() const { return group_->transform()->TransformDirection({0, 0, 1}); }

    void begin(GameObject* vehicle) {
        arm_.Release();
        letGoOfDriving();
        machine_ = vehicle;
        driver_.reset();
        const std::string& name = vehicle->name;
        if (name == keys::name::Dumper) {
            // Its front meets the trigger at the spot's near end: drive past it, slowly.
            goTo(vehicle, {marker(keys::name::DumperParking) - forward() * 4.0f}, 1.6f, -1.9f);
        } else if (name == keys::name::ScoopExcavator) {
            step_ = Step::Approach;
        } else {
            step_ = Step::ToRock;
            // Lined up with the rock well before the work point.
            goTo(vehicle, {world(kToolWork - glm::vec3(0, 0, 8.0f)) - forward() * 1.3f, world(kToolWork) - forward() * 1.3f}, 2.0f);
        }
    }

    // A route for the rear axle through `points`, from where the vehicle stands.
    void goTo(GameObject* vehicle, std::vector<glm::vec3> points, float cruise, float rearAxle = -1.3f) {
        Route r{GroundUnder(vehicle, rearAxle)};
        for (const glm::vec3& p : points) AppendLine(r, r.back(), Flat(p));
        if (driver_ && driven_.get() == vehicle) {
            driver_->SetRoute(std::move(r));
        } else {
            driver_ = std::make_unique<RouteDriver>(PilotHud(), vehicle, r, hands_);
            driven_ = vehicle;
        }
        driver_->cruise = cruise;
        driver_->turning = std::min(cruise, 1.8f);
        driver_->rearAxle = rearAxle;
    }

    // The driller and the cutter: the same course with their own button and spot.
    void toolMachine(GameObject* m) {
        const bool driller = m->name == keys::name::DrillerExcavator;
        auto* drill = m->GetComponent<DrillerWorking>();
        auto* cut = m->GetComponent<cutterworking>();
        const bool onRock = driller ? drill && drill->drilling() : cut && cut->cutting();
        const bool finished = driller ? drill && drill->finished() : cut && cut->finished();
        switch (step_) {
        case Step::ToRock:
            driver_->Drive();
            if (driver_->finished() && stopped(m)) next(Step::Lower);
            return;
        case Step::Lower:
            button(m, true);
            if (pressedIn(m, onRock)) next(Step::Work);
            else if (!straighten(m)) arm_.Hold(Tools::kBoomLever, 0.0f);
            return;
        case Step::Work:
            if (finished) {
                button(m, false);
                next(Step::Lift);
            } else if (!onRock) {
                // The machine settling on its springs lifted the tool off: the count starts again.
                next(Step::Lower);
            }
            return;
        case Step::Lift:
            if (arm_.Raise(m)) {
                next(Step::ToSpot);
                const float side = driller ? -1.0f : 1.0f;
                const glm::vec3 spot = marker(driller ? keys::name::DrillerParking : keys::name::CutterParking);
                const glm::vec3 right = group_->transform()->TransformDirection({1, 0, 0});
                goTo(m, {world(kToolWork + glm::vec3(0, 0, 0.2f)), world(kToolWork + glm::vec3(side * 4.0f, 0, 1.7f)),
                         spot + right * side * 4.0f}, 2.0f);
            }
            return;
        default:
            if (driver_) driver_->Drive();
            return;
        }
    }

    // Whether the tool is lowered well into the rock's top, not just touching its edge (where
    // the machine's settling takes it out again), or the boom can go no lower.
    bool pressedIn(GameObject* m, bool onRock) {
        const double boom = ExcavatorLevers::Boom(m);
        if (boom >= ExcavatorLevers::kBoomLowest) return onRock;
        if (!onRock) {
            touchedAt_.reset();
            return false;
        }
        if (!touchedAt_) touchedAt_ = boom;
        return boom >= *touchedAt_ + kPressIn;
    }

    // Swings the arm back to straight ahead; whether it is still swinging.
    bool straighten(GameObject* m) {
        const float a = ExcavatorLevers::Swing(m);
        const float straight = keys() ? kStraightByKeys : kStraight;
        if (a < straight || a > 360.0f - straight) return false;
        arm_.Hold(Tools::kSwingLever, keys() ? (a < 180.0f ? 0.0f : 1.0f) : (a < 180.0f ? 0.3f : 0.7f));
        return true;
    }

    // The last machine's driving keys, let go at the hand-over (the next driver starts with
    // none held). The stick needs nothing: every driver sets it each frame.
    void letGoOfDriving() const {
        if (!keys()) return;
        for (Key k : {Key::LeftArrow, Key::RightArrow, Key::W, Key::Space})
            if (Input::GetKey(k)) Input::PushKey(k, false);
    }

    static bool stopped(GameObject* m) {
        auto* body = m->GetComponent<Rigidbody>();
        return body && glm::length(body->velocity()) < 0.15f;
    }

    void button(GameObject* m, bool down) {
        if (down == buttonDown_) return;
        buttonDown_ = down;
        if (keys()) return Input::PushKey(Key::E, down);
        if (auto* drill = m->GetComponent<DrillerWorking>()) down ? drill->DrillButtonPress() : drill->DrillButtonRelease();
        if (auto* cut = m->GetComponent<cutterworking>()) down ? cut->CutterButtonPress() : cut->CutterButtonRelease();
    }

    void driveOn() {
        if (driver_) driver_->Drive();
    }

    // The next piece to load: the nearest still lying at the rock.
    GameObject* nextPiece(GameObject* e) const {
        Transform* pieces = group_->transform()->Find("Rock/PickedStone");
        if (!pieces) return nullptr;
        GameObject* best = nullptr;
        float bestDistance = 1e9f;
        for (Transform* p : pieces->children()) {
            if (!p->gameObject()->activeSelf()) continue;
            const float d = glm::distance(Flat(p->position()), Flat(e->transform()->position()));
            if (d < bestDistance) best = p->gameObject(), bestDistance = d;
        }
        return best;
    }

    void excavator(GameObject* e) {
        switch (step_) {
        case Step::Approach: {
            if (ScoopWorking::stonepicked) {
                if (driver_) driver_->Release();
                next(Step::Unload);
                return;
            }
            GameObject* piece = nextPiece(e);
            if (!piece) {
                next(Step::ToMain);
                goTo(e, {marker(keys::name::MainParking) - forward() * 2.0f}, 2.0f);
                return;
            }
            const glm::vec3 toward = glm::normalize(glm::vec3(e->transform()->forward().x, 0, e->transform()->forward().z));
            const float ahead = glm::dot(piece->transform()->position() - e->transform()->position(), toward);
            if (!driver_ || piece != target_.get()) {
                // Straight on: the bucket at rest meets the piece's top when it is kBucketReach ahead.
                target_ = piece;
                crept_ = false;
                goTo(e, {e->transform()->position() + toward * (ahead - kBucketReach - 1.3f)}, 1.2f);
            } else if (driver_->finished() && !crept_ && ahead > kBucketReach - kCreepSlack) {
                // The arrival's tolerance left the piece beyond the bucket: creep on until they meet.
                crept_ = true;
                goTo(e, {e->transform()->position() + toward * (ahead - kBucketReach + kCreepSlack)}, 0.3f);
            }
            driver_->Drive();
            return;
        }
        case Step::Unload:
            if (GameObject* bed = dumperBed()) arm_.DropAt(bed->transform()->position());
            if (arm_.Unload(e, ScoopWorking::stonepicked)) next(Step::Settle);
            return;
        case Step::Settle:
            // Back to the carrying height the bucket picks at.
            if (ExcavatorLevers::Boom(e) > restBoom_) {
                target_ = nullptr;
                next(Step::Approach);
            } else {
                arm_.Hold(Tools::kBoomLever, 0.0f);
            }
            return;
        default:
            if (driver_) driver_->Drive();
            return;
        }
    }

    // The space over the dumper's bed that the bucket empties into.
    static GameObject* dumperBed() {
        Transform* bed = nullptr;
        if (GameObject* dumper = GameObject::Find(keys::name::Dumper)) bed = dumper->transform()->Find("DumperUpperCollider");
        return bed ? bed->gameObject() : nullptr;
    }

    void next(Step s) {
        arm_.Release();
        step_ = s;
    }

    bool keys() const { return hands_ == RouteDriver::Hands::Keys; }

    const char* groupName_;
    RouteDriver::Hands hands_;
    ExcavatorLevers arm_;
    double handedOverAt_ = -1.0;
    Ref<GameObject> group_, machine_, target_, driven_;
    std::unique_ptr<RouteDriver> driver_;
    Step step_ = Step::ToRock;
    bool buttonDown_ = false;
    bool crept_ = false;   // the approach to target_ has crept on once
    std::optional<double> touchedAt_;                // boom where the tool first touched the rock
    double restBoom_ = -0.31;                        // the excavator's boom at rest, a little lower
};

} // namespace

std::unique_ptr<Pilot> MakeDrillSitePilot(const char* taskGroup, RouteDriver::Hands hands) {
    return std::make_unique<DrillSitePilot>(taskGroup, hands);
}

} // namespace gb
