#include "scripts/autopilot/DrillSitePilot.h"

#include "scripts/autopilot/RouteDriver.h"

#include "platform/core/GameObject.h"
#include "scripts/GameKeys.h"
#include "scripts/driving/CarController.h"
#include "scripts/machines/MachineTools.h"
#include "scripts/machines/earth/DrillerWorking.h"
#include "scripts/machines/earth/ExcavatorWorkingToolsInput.h"
#include "scripts/machines/earth/ScoopWorking.h"
#include "scripts/machines/earth/craneworking.h"
#include "scripts/machines/earth/cutterworking.h"
#include "scripts/state/Constants.h"
#include "scripts/state/GameController.h"

#include <cmath>
#include <string>

namespace gb {
namespace {

using Tools = ExcavatorWorkingToolsInput;

// The course in the task group's own frame (+Z from the machines' start toward the rock).
constexpr glm::vec3 kToolWork{-0.3f, 0, 1.8f};      // root where a lowered tool meets the rock's top
constexpr float kBucketReach = 5.9f;                // bucket at rest, ahead of the excavator's root
constexpr double kBoomUp = -0.45;                   // boom x component: raised to carry
constexpr double kBoomLowest = -0.012;
constexpr float kSwingToDumper = 90.0f;             // degrees right
constexpr float kStraight = 1.5f;                   // degrees off straight ahead that count as straight
constexpr float kStraightByKeys = 4.0f;             // a key held its shortest turns the arm 3 degrees

GameObject* child(GameObject* root, const char* name) {
    if (!root) return nullptr;
    if (root->name == name) return root;
    for (Transform* t : root->transform()->children())
        if (GameObject* g = child(t->gameObject(), name)) return g;
    return nullptr;
}

float swingAngle(GameObject* upper) {
    const glm::vec3 f = upper->transform()->localRotation() * glm::vec3(0, 0, 1);
    float a = glm::degrees(std::atan2(f.x, f.z));
    return a < 0.0f ? a + 360.0f : a;
}

glm::vec2 ground(glm::vec3 p) { return {p.x, p.z}; }

class DrillSitePilot : public Pilot {
public:
    DrillSitePilot(const char* group, RouteDriver::Hands hands) : groupName_(group), hands_(hands) {}

    void Drive() override {
        if (keys() && pendingUp_ != Key::None && keyHeldLongEnough()) keyUp();
        GameObject* vehicle = PilotVehicle();
        GameController* hud = PilotHud();
        if (!Constants::gameStart || !vehicle || !hud || !hud->carscript || hud->carscript->gameObject() != vehicle) return;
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
    enum class Step { ToRock, Lower, Work, Lift, ToSpot, Approach, Raise, SwingOut, Tip, SwingBack, Settle, ToMain };

    glm::vec3 world(glm::vec3 local) const { return group_->transform()->TransformPoint(local); }
    glm::vec3 marker(const char* name) const {
        Transform* t = group_->transform()->Find(name);
        return t ? t->position() : group_->transform()->position();
    }
    glm::vec3 forward() const { return group_->transform()->TransformDirection({0, 0, 1}); }

    void begin(GameObject* vehicle) {
        release();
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
        Route r{ground(vehicle->transform()->TransformPoint({0, 0, rearAxle}))};
        for (const glm::vec3& p : points) AppendLine(r, r.back(), ground(p));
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
        const double boomX = tools::RotationPart(child(m, "Boom"), tools::Part::X);
        switch (step_) {
        case Step::ToRock:
            driver_->Drive();
            if (driver_->finished() && stopped(m)) next(Step::Lower);
            return;
        case Step::Lower:
            button(m, true);
            if (onRock) next(Step::Work);
            else if (!straighten(child(m, "CraneUperPart")) && boomX < kBoomLowest) lever(Tools::kBoomLever, 0.0f);
            return;
        case Step::Work:
            if (!finished) return;
            button(m, false);
            next(Step::Lift);
            return;
        case Step::Lift:
            if (boomX < kBoomUp) {
                next(Step::ToSpot);
                const float side = driller ? -1.0f : 1.0f;
                const glm::vec3 spot = marker(driller ? keys::name::DrillerParking : keys::name::CutterParking);
                const glm::vec3 right = group_->transform()->TransformDirection({1, 0, 0});
                goTo(m, {world(kToolWork + glm::vec3(0, 0, 0.2f)), world(kToolWork + glm::vec3(side * 4.0f, 0, 1.7f)),
                         spot + right * side * 4.0f}, 2.0f);
            } else {
                lever(Tools::kBoomLever, 1.0f);
            }
            return;
        default:
            if (driver_) driver_->Drive();
            return;
        }
    }

    // Swings the arm back to straight ahead; whether it is still swinging.
    bool straighten(GameObject* upper) {
        const float a = swingAngle(upper);
        const float straight = keys() ? kStraightByKeys : kStraight;
        if (a < straight || a > 360.0f - straight) return false;
        lever(Tools::kSwingLever, keys() ? (a < 180.0f ? 0.0f : 1.0f) : (a < 180.0f ? 0.3f : 0.7f));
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
            const float d = glm::distance(ground(p->position()), ground(e->transform()->position()));
            if (d < bestDistance) best = p->gameObject(), bestDistance = d;
        }
        return best;
    }

    void excavator(GameObject* e) {
        GameObject* upper = child(e, "CraneUperPart");
        const double boomX = tools::RotationPart(child(e, "Boom"), tools::Part::X);
        switch (step_) {
        case Step::Approach: {
            if (ScoopWorking::stonepicked) {
                if (driver_) driver_->Release();
                next(Step::Raise);
                return;
            }
            GameObject* piece = nextPiece(e);
            if (!piece) {
                next(Step::ToMain);
                goTo(e, {marker(keys::name::MainParking) - forward() * 2.0f}, 2.0f);
                return;
            }
            if (!driver_ || piece != target_.get()) {
                // Straight on: the bucket at rest meets the piece's top when it is kBucketReach ahead.
                target_ = piece;
                const glm::vec3 toward = glm::normalize(glm::vec3(e->transform()->forward().x, 0, e->transform()->forward().z));
                const float ahead = glm::dot(piece->transform()->position() - e->transform()->position(), toward);
                goTo(e, {e->transform()->position() + toward * (ahead - kBucketReach - 1.3f)}, 1.2f);
            }
            driver_->Drive();
            return;
        }
        case Step::Raise:
            if (boomX < kBoomUp) next(Step::SwingOut);
            else lever(Tools::kBoomLever, 1.0f);
            return;
        case Step::SwingOut:
            if (swingAngle(upper) >= kSwingToDumper && swingAngle(upper) < 180.0f) next(Step::Tip);
            else lever(Tools::kSwingLever, 1.0f);
            return;
        case Step::Tip:
            if (!ScoopWorking::stonepicked && !craneworking::ScoopNow) next(Step::SwingBack);
            else if (!ScoopWorking::stonepicked) lever(Tools::kBucketLever, 0.0f);
            else lever(Tools::kBucketLever, 1.0f);
            return;
        case Step::SwingBack:
            if (swingAngle(upper) < 3.0f || swingAngle(upper) > 300.0f) next(Step::Settle);
            else lever(Tools::kSwingLever, 0.0f);
            return;
        case Step::Settle:
            // Back to the carrying height the bucket picks at.
            if (boomX > restBoom_) {
                target_ = nullptr;
                next(Step::Approach);
            } else {
                lever(Tools::kBoomLever, 0.0f);
            }
            return;
        default:
            if (driver_) driver_->Drive();
            return;
        }
    }

    void next(Step s) {
        release();
        step_ = s;
    }

    // Holds one lever: set off rest, its handler called; the release handler lets go. The
    // stick's release (LeverKeys) may let go of it too: then it is pressed again.
    void lever(const char* name, float value) {
        if (keys()) return leverKey(name, value);
        if (heldLever_ == name && heldValue_ == value && held(name)) return;
        release();
        tools::SetLever(name, value);
        heldValue_ = value;
        Tools* t = panel();
        if (!t) return;
        if (name == Tools::kSwingLever) t->RoateCrane();
        else if (name == Tools::kDipperLever) t->RotateUp();
        else if (name == Tools::kBoomLever) t->CraneExtend();
        else t->CraneTool();
        heldLever_ = name;
    }
    static bool held(const char* name) {
        if (name == Tools::kSwingLever) return Tools::rotatecrane;
        if (name == Tools::kDipperLever) return Tools::rotateup;
        if (name == Tools::kBoomLever) return Tools::craneextend;
        return Tools::CraneToolflag;
    }
    void release() {
        if (keys()) return releaseKey();
        if (!heldLever_) return;
        if (Tools* t = panel()) t->ReleaseRotateButton();
        heldLever_ = nullptr;
    }
    static Tools* panel() {
        GameObject* p = GameObject::Find("ExcavatorPanel");
        return p ? p->GetComponent<Tools>() : nullptr;
    }

    // With keys, a lever is its panel's key pair (LeverKeys: R / F, T / G, U / J, I / K; the
    // first pushes) and no key is let go within RouteDriver::kMinHold of its press.
    bool keys() const { return hands_ == RouteDriver::Hands::Keys; }
    static Key leverKeyFor(const char* name, float value) {
        const bool push = value > tools::kRest;
        if (name == Tools::kSwingLever) return push ? Key::R : Key::F;
        if (name == Tools::kDipperLever) return push ? Key::T : Key::G;
        if (name == Tools::kBoomLever) return push ? Key::U : Key::J;
        return push ? Key::I : Key::K;
    }
    bool keyHeldLongEnough() const { return Time::unscaledTime - keyDownAt_ >= RouteDriver::kMinHold + 1e-3; }
    void leverKey(const char* name, float value) {
        const Key want = leverKeyFor(name, value);
        if (want == heldKey_) {
            pendingUp_ = Key::None;
            return;
        }
        if (heldKey_ != Key::None && !keyHeldLongEnough()) return;
        if (heldKey_ != Key::None) Input::PushKey(heldKey_, false);
        pendingUp_ = Key::None;
        Input::PushKey(want, true);
        heldKey_ = want;
        keyDownAt_ = Time::unscaledTime;
    }
    void releaseKey() {
        if (heldKey_ == Key::None) return;
        pendingUp_ = heldKey_;
        if (keyHeldLongEnough()) keyUp();
    }
    void keyUp() {
        Input::PushKey(pendingUp_, false);
        if (heldKey_ == pendingUp_) heldKey_ = Key::None;
        pendingUp_ = Key::None;
    }

    const char* groupName_;
    RouteDriver::Hands hands_;
    Key heldKey_ = Key::None, pendingUp_ = Key::None;
    double keyDownAt_ = -1.0;
    double handedOverAt_ = -1.0;
    Ref<GameObject> group_, machine_, target_, driven_;
    std::unique_ptr<RouteDriver> driver_;
    Step step_ = Step::ToRock;
    const char* heldLever_ = nullptr;
    float heldValue_ = 0.5f;
    bool buttonDown_ = false;
    double restBoom_ = -0.31;                        // the excavator's boom at rest, a little lower
};

} // namespace

std::unique_ptr<Pilot> MakeDrillSitePilot(const char* taskGroup, RouteDriver::Hands hands) {
    return std::make_unique<DrillSitePilot>(taskGroup, hands);
}

} // namespace gb
