// Level 1's pilot. The loader's stage: the bucket rests lowered, so driving up a lane of
// the marked area pushes what lies in it through the gap in the terrace wall and into the
// dumper's bed below; the loader stops with its bucket at the edge, backs up and takes the
// next lane, until the level hands over to the dumper. While a tutorial hint has the
// controls hidden it holds the brake, as a player would wait. The dumper's stage: drive
// east to the delivery pad, open the rear bar and tip the bed with their keys (T, R), and
// press submit once the load has settled. With Hands::Keys every pedal, the steering and
// submit (Enter) are keys, each held at least RouteDriver::kMinHold.
#include "scripts/autopilot/Level1Pilot.h"
#include "scripts/autopilot/LetGo.h"

#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/physics/Rigidbody.h"
#include "scripts/GameKeys.h"
#include "scripts/driving/CarController.h"
#include "scripts/machines/MachineTools.h"

#include <array>

namespace gb {
namespace {

constexpr float kRearAxle = -1.5f;       // the loader's rear axle, local z
constexpr float kPushStopZ = 5.2f;       // root z with the bucket's lip at the terrace edge
constexpr float kBackStopZ = -12.5f;     // root z where a push starts again
constexpr float kGapX = 35.0f;           // the gap's middle
constexpr float kTerraceTop = 3.0f;      // a load above this still lies on the terrace
constexpr float kTurnZ = -3.0f;          // rear-axle z where a side lane turns toward the gap
// Lanes of the marked area, in the order they are swept (x of the lane's straight part).
constexpr std::array<float, 7> kLanes = {35.0f, 31.5f, 38.5f, 30.5f, 39.5f, 34.2f, 35.8f};

constexpr float kDumperRearAxle = -1.8f;
constexpr float kDumperStopX = 51.7f;     // rear axle x with the bed's tail over the pad
constexpr float kStopped = 0.3f;          // m/s
constexpr float kSettleSeconds = 4.0f;    // after the bed is up, before submit
// The dumper's levers: bed (key R) and rear bar (key T), tested on their joints' x part.
constexpr double kBedUp = -0.4754253, kBarOpen = -0.6754253;
constexpr float kKeySteerAbove = 0.35f;   // keys only: a correction past this holds an arrow

class Level1Pilot : public Pilot {
public:
    explicit Level1Pilot(RouteDriver::Hands hands) : hands_(hands) {}

    void Drive() override {
        GameController* hud = PilotHud();
        GameObject* vehicle = PilotVehicle();
        if (!hud || !vehicle) return;
        // A vehicle just made active starts its controller in the next frame, which clears
        // what was pressed before; presses begin one frame later.
        if (vehicle != seen_.get()) {
            seen_ = vehicle;
            dropDriver();
            if (keys()) liftOwnKeys(hud);
            return;
        }
        if (letGo_.Busy()) return;
        if (vehicle->name == keys::name::Loader) loaderStage(hud, vehicle);
        else if (vehicle->name == keys::name::Dumper) dumperStage(hud, vehicle);
    }

private:
    enum class Phase { Push, Back };

    void loaderStage(GameController* hud, GameObject* loader) {
        if (Time::timeScale < 1.0f) {   // a hint is showing
            dropDriver();
            if (reversing_) reverse(hud, false);
            if (!keys() || !braking_) brake(hud, true);   // a key is pressed once
            braking_ = true;
            return;
        }
        if (braking_) {
            brake(hud, false);
            braking_ = false;
            if (phase_ == Phase::Back) reverse(hud, true);
        }
        const glm::vec3 p = loader->transform()->position();
        if (phase_ == Phase::Push) push(hud, loader, p);
        else back(hud, loader, p);
    }

    void push(GameController* hud, GameObject* loader, glm::vec3 p) {
        if (!driver_) {
            const float lane = nextLane();
            Route route{GroundUnder(loader, kRearAxle)};
            AppendLine(route, route.back(), {lane, kTurnZ});
            AppendLine(route, route.back(), {kGapX, kPushStopZ + kRearAxle});
            driver_ = std::make_unique<RouteDriver>(hud, loader, route, hands_);
            driver_->rearAxle = kRearAxle;
            driver_->wheelbase = 3.0f;
            driver_->cruise = 2.5f;
        }
        driver_->Drive();
        if (p.z < kPushStopZ - 0.2f && !driver_->finished()) return;
        dropDriver();
        ++lane_;
        phase_ = Phase::Back;
        // Keys wait until the gas key is up (the next frames' letting go) before reversing.
        if (!keys()) reverse(hud, true);
    }

    void dropDriver() {
        if (!driver_) return;
        if (keys()) return letGo_.From(std::move(driver_));
        driver_->Release();
        driver_.reset();
    }

    // The marked area's lanes in turn, then the lane of a stone still on the terrace.
    float nextLane() const {
        if (lane_ < kLanes.size()) return kLanes[lane_];
        const auto left = GameObject::FindGameObjectsWithTag(keys::tag::Stone);
        for (size_t i = 0; i < left.size(); ++i) {
            const glm::vec3 p = left[(i + lane_) % left.size()]->transform()->position();
            if (p.y > kTerraceTop && p.z < kPushStopZ + 3.0f) return std::clamp(p.x, kLanes[3], kLanes[4]);
        }
        return kGapX;
    }

    void back(GameController* hud, GameObject* loader, glm::vec3 p) {
        if (!reversing_) reverse(hud, true);
        steerStraight(loader);
        if (p.z > kBackStopZ) return;
        if (keys() && !steerKey_.Settle()) return;
        reverse(hud, false);
        steer(0.0f);
        phase_ = Phase::Push;
    }

    // Backing up, the wheels turn against the heading's drift from due north.
    void steerStraight(GameObject* loader) {
        const glm::vec3 f = loader->transform()->forward();
        const float correction = std::clamp(f.x * 4.0f, -0.8f, 0.8f);
        steer(correction);
    }

    // The stick's axis reads `value` (its dead zone undone); under the touch rules a finger
    // on the wheel or the steering buttons turns the wheels as far; keys hold an arrow.
    void steer(float value) {
        if (keys()) return steerKey_.Want(value > kKeySteerAbove ? Key::RightArrow : value < -kKeySteerAbove ? Key::LeftArrow : Key::None);
        if (TouchHands::Active()) return TouchHands::Steer(value * CarController::kAxisSteer);
        Input::PushGamepadAxis(GamepadAxis::LeftX, value == 0.0f ? 0.0f : std::copysign(0.19f + 0.81f * std::abs(value), value));
    }

    void reverse(GameController* hud, bool press) {
        reversing_ = press;
        if (keys()) return Input::PushKey(Key::DownArrow, press);
        if (TouchHands::Active()) return TouchHands::Press(press ? TouchPedal::Reverse : TouchPedal::None);
        if (press) hud->ReverseStart();
        else hud->ReverseStop();
    }

    void brake(GameController* hud, bool press) {
        if (keys()) return Input::PushKey(Key::Space, press);
        if (TouchHands::Active()) return TouchHands::Press(press ? TouchPedal::Brake : TouchPedal::None);
        if (press) hud->ApplyBreak();
        else hud->RemoveBreak();
    }

    bool keys() const { return hands_ == RouteDriver::Hands::Keys; }

    // At a hand-over the fingers come off the loader's keys; the dumper starts from none.
    void liftOwnKeys(GameController* hud) {
        if (braking_) brake(hud, false);
        if (reversing_) reverse(hud, false);
        braking_ = false;
        steerKey_.Want(Key::None);
    }

    // One key of a pair (the steering arrows) held, changed no sooner than kMinHold.
    class HeldKey {
    public:
        void Want(Key want) {
            if (want == key_ || !Settle()) return;
            if (key_ != Key::None) Input::PushKey(key_, false);
            if (want != Key::None) Input::PushKey(want, true);
            key_ = want;
            changed_ = Time::unscaledTime;
        }
        // Whether the key may change now.
        bool Settle() const { return Time::unscaledTime - changed_ >= RouteDriver::kMinHold; }

    private:
        Key key_ = Key::None;
        double changed_ = -1.0;
    };

    enum class Unload { Driving, OpeningBar, TippingBed, Settling, Done };

    void dumperStage(GameController* hud, GameObject* dumper) {
        switch (unload_) {
        case Unload::Driving: return driveToPad(hud, dumper);
        case Unload::OpeningBar: return work(Key::T, keys::name::DumperBarJoint, kBarOpen, Unload::TippingBed);
        case Unload::TippingBed: return work(Key::R, keys::name::DumperBedJoint, kBedUp, Unload::Settling);
        case Unload::Settling: return submitWhenSettled();
        case Unload::Done: return;
        }
    }

    void driveToPad(GameController* hud, GameObject* dumper) {
        if (!driver_) {
            const glm::vec2 rear = GroundUnder(dumper, kDumperRearAxle);
            Route route{rear};
            AppendLine(route, route.back(), {kDumperStopX, rear.y});
            driver_ = std::make_unique<RouteDriver>(hud, dumper, route, hands_);
            driver_->rearAxle = kDumperRearAxle;
            driver_->wheelbase = 4.0f;
            driver_->cruise = 3.0f;
        }
        driver_->Drive();
        const auto* body = dumper->GetComponent<Rigidbody>();
        if (!driver_->finished() || !body || glm::length(body->velocity()) > kStopped) return;
        unload_ = Unload::OpeningBar;
    }

    // Holds the lever's key until its joint is past the wanted pose, then lets go.
    void work(Key key, const char* joint, double pose, Unload next) {
        GameObject* j = GameObject::Find(joint);
        const bool there = !j || tools::RotationPart(j, tools::Part::X) < pose;
        if (!there) {
            if (!held_) Input::PushKey(key, true);
            held_ = true;
            return;
        }
        Input::PushKey(key, false);
        held_ = false;
        unload_ = next;
        settleFrom_ = Time::time;
    }

    void submitWhenSettled() {
        if (Time::time - settleFrom_ < kSettleSeconds) return;
        GameObject* submit = GameObject::Find("SubmitButton");
        if (!submit || !submit->activeInHierarchy()) return;   // a player presses only what shows
        if (keys()) return submitKey();
        if (Component* c = submit->GetComponent("Submitted")) c->CallMethod("submit");
        unload_ = Unload::Done;
    }

    // Enter, held for the shortest press.
    void submitKey() {
        if (!held_) {
            Input::PushKey(Key::Return, true);
            held_ = true;
            settleFrom_ = Time::unscaledTime;
            return;
        }
        if (Time::unscaledTime - settleFrom_ < RouteDriver::kMinHold) return;
        Input::PushKey(Key::Return, false);
        held_ = false;
        unload_ = Unload::Done;
    }

    RouteDriver::Hands hands_;
    Phase phase_ = Phase::Push;
    Unload unload_ = Unload::Driving;
    double settleFrom_ = 0.0;
    bool held_ = false;
    size_t lane_ = 0;
    bool braking_ = false;
    bool reversing_ = false;
    HeldKey steerKey_;
    LetGo letGo_;
    std::unique_ptr<RouteDriver> driver_;
    Ref<GameObject> seen_;
};

} // namespace

std::unique_ptr<Pilot> MakeLevel1Pilot(RouteDriver::Hands hands) { return std::make_unique<Level1Pilot>(hands); }

std::unique_ptr<Pilot> MakeLevel1Pilot() { return MakeLevel1Pilot(RouteDriver::Hands::Stick); }

} // namespace gb
