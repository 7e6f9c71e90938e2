// Level 5's pilot: drives the loaded dumper along the yard road to the stop marker, stops
// on it, then works the levers with their keys as a player does (T/G the rear bar, R/F the
// bed): the bar swings open, the bed tips and the load slides onto the pad behind.
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "scripts/GameKeys.h"
#include "scripts/autopilot/Level5Pilot.h"
#include "scripts/machines/MachineTools.h"
#include "scripts/machines/earth/DumperTruckWorking.h"

namespace gb {
namespace {

constexpr float kRearAxle = -1.8f;      // between the two rear axles
constexpr float kWheelbase = 4.0f;
constexpr float kStoppedSpeed = 0.3f;   // m/s

// The rear axle's way from the yard to the stop marker at x = 7: the dumper's middle
// comes to rest on the marker with its tail over the pad.
Route yardToStop(glm::vec2 rear) {
    Route r{rear};
    AppendLine(r, rear, {44.0f, 30.0f});
    AppendLine(r, {44.0f, 30.0f}, {28.0f, 44.0f});
    AppendLine(r, {28.0f, 44.0f}, {8.8f, 44.0f});
    return r;
}

class Level5Pilot : public Pilot {
public:
    explicit Level5Pilot(RouteDriver::Hands hands) : hands_(hands) {}

    void Drive() override {
        GameObject* dumper = PilotVehicle();
        if (!dumper) return;
        if (!driver_) plan(dumper);
        switch (stage_) {
        case Stage::Driving: return drive(dumper);
        case Stage::OpeningBar: return work(Key::T, DumperTruckWorking::kBar, keys::name::DumperBarJoint, Stage::TippingBed);
        case Stage::TippingBed: return work(Key::R, DumperTruckWorking::kBed, keys::name::DumperBedJoint, Stage::Done);
        case Stage::Done: return;
        }
    }

private:
    enum class Stage { Driving, OpeningBar, TippingBed, Done };

    void plan(GameObject* dumper) {
        driver_ = std::make_unique<RouteDriver>(PilotHud(), dumper, yardToStop(GroundUnder(dumper, kRearAxle)), hands_);
        driver_->rearAxle = kRearAxle;
        driver_->wheelbase = kWheelbase;
        driver_->lookahead = 6.0f;
    }

    void drive(GameObject* dumper) {
        driver_->Drive();
        const auto* body = dumper->GetComponent<Rigidbody>();
        if (!driver_->finished() || !body || glm::length(body->velocity()) > kStoppedSpeed) return;
        stage_ = Stage::OpeningBar;
    }

    // Holds the lever's push key until its joint is past its limit, then lets go.
    void work(Key key, const tools::JointRow& row, const char* joint, Stage next) {
        GameObject* j = GameObject::Find(joint);
        const bool there = !j || tools::RotationPart(j, row.tested) < row.lower;
        if (!held_ && !there) {
            Input::PushKey(key, true);
            held_ = true;
            return;
        }
        if (!there) return;
        Input::PushKey(key, false);
        held_ = false;
        stage_ = next;
    }

    RouteDriver::Hands hands_;
    std::unique_ptr<RouteDriver> driver_;
    Stage stage_ = Stage::Driving;
    bool held_ = false;
};

} // namespace

std::unique_ptr<Pilot> MakeLevel5Pilot(RouteDriver::Hands hands) { return std::make_unique<Level5Pilot>(hands); }

std::unique_ptr<Pilot> MakeLevel5Pilot() { return MakeLevel5Pilot(RouteDriver::Hands::Stick); }

} // namespace gb
