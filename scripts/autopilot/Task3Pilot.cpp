// Site task 3: drive the tow crane north into its working stand, then for each car swing the
// boom over it (boom to the working height, telescope to the car's radius, then the swing)
// until the hook's ray takes it, and over its spot until the ray sets it down; after both,
// drive north into the crane's own spot. With Hands::Keys every lever and pedal is a key
// (R / F swing, T / G boom, U / J telescope), each held at least RouteDriver::kMinHold.
#include "scripts/autopilot/LiftingPilots.h"

#include "scripts/autopilot/CraneLevers.h"

#include "platform/core/GameObject.h"
#include "scripts/GameKeys.h"
#include "scripts/machines/lifting/Longcraneworking.h"
#include "scripts/machines/lifting/hookworking.h"

#include <array>
#include <cmath>

namespace gb {
namespace {

constexpr float kRearAxle = -2.6f;     // the tow crane's rear axle, local z
constexpr float kWheelbase = 5.2f;
constexpr float kBraking = 1.0f;       // m the crane rolls on once the route ends
constexpr float kTipHeight = 6.4f;     // m: the hanging car clears the ground and the other cars
constexpr const char* kPanel = "MobileCranePanel";
constexpr const char* kStand = "TowParking";

glm::vec2 placeOf(const char* name) {
    GameObject* g = GameObject::Find(name);
    return g ? Flat(g->transform()->position()) : glm::vec2(0.0f);
}

class Task3Pilot : public Pilot {
public:
    explicit Task3Pilot(RouteDriver::Hands hands) : hands_(hands), levers_(kPanel, hands) {}

    void Drive() override {
        GameObject* crane = PilotVehicle();
        hookworking* tow = crane ? crane->GetComponent<hookworking>() : nullptr;
        if (!tow || !find()) return;
        if (!atStand_) return driveTo(crane, stand_, atStand_);
        if (tow->delivered() < hookworking::kCars) return work(crane, tow);
        levers_.Hold(Lever::None, 0.5f);
        bool parked = false;
        driveTo(crane, craneSpot_, parked);
    }

private:
    using Lever = CraneLevers::Lever;

    // The places a player sees at the start, read while they are shown.
    bool find() {
        if (found_) return true;
        if (!GameObject::Find(kStand)) return false;
        stand_ = placeOf(kStand);
        cars_ = {placeOf("DamagedCarOne"), placeOf("DamagedCarTwo")};
        spots_ = {placeOf(keys::name::CarOneParking), placeOf(keys::name::CarTwoParking)};
        craneSpot_ = placeOf(keys::name::CraneParking);
        found_ = true;
        return true;
    }

    // Drives the crane's middle onto `goal`, straight ahead of it; `arrived` once it stands.
    void driveTo(GameObject* crane, glm::vec2 goal, bool& arrived) {
        if (!driver_ || goal != goal_) {
            goal_ = goal;
            const glm::vec2 rear = GroundUnder(crane, kRearAxle);
            const glm::vec2 forward = glm::normalize(Flat(crane->transform()->forward()));
            Route route{rear};
            AppendLine(route, rear, goal + forward * (kRearAxle + kBraking));
            settle_ = 0;
            if (driver_) return driver_->SetRoute(std::move(route));
            driver_ = std::make_unique<RouteDriver>(PilotHud(), crane, std::move(route), hands_);
            driver_->rearAxle = kRearAxle;
            driver_->wheelbase = kWheelbase;
            driver_->maxSteer = 32.0f;
            driver_->cruise = 4.0f;
        }
        driver_->Drive();
        if (!driver_->finished()) return;
        auto* body = crane->GetComponent<Rigidbody>();
        settle_ = body && glm::length(body->velocity()) < 0.2f ? settle_ + 1 : 0;
        arrived = settle_ >= 30;
    }

    void work(GameObject* crane, const hookworking* tow) {
        Longcraneworking* driver = crane->GetComponent<Longcraneworking>();
        if (!driver || !driver->CraneUperPart || !driver->CraneUperBar || !driver->craneextendedbaar) return;
        Transform* tip = driver->craneextendedbaar->transform()->Find("BoomTip");
        if (!tip) return;
        const size_t n = static_cast<size_t>(tow->delivered());
        const glm::vec2 target = tow->carOnHook() ? spots_[n] : cars_[n];
        const glm::vec3 axis = driver->CraneUperPart->transform()->position();
        const glm::vec3 tipAt = tip->position();
        const bool keys = hands_ == RouteDriver::Hands::Keys;
        const float heightTolerance = keys ? 0.35f : 0.15f, radiusTolerance = keys ? 0.3f : 0.15f,
                    swingTolerance = keys ? 1.5f : 0.8f;

        const double x = static_cast<double>(driver->CraneUperBar->transform()->localRotation().x);
        const float dh = kTipHeight - tipAt.y;
        if (dh > heightTolerance && x >= Longcraneworking::kBoomHighest) return levers_.Hold(Lever::Boom, 1.0f);
        if (dh < -heightTolerance && x <= Longcraneworking::kBoomLowest) return levers_.Hold(Lever::Boom, 0.0f);
        const float want = glm::distance(target, Flat(axis)), have = glm::distance(Flat(tipAt), Flat(axis));
        const float z = driver->craneextendedbaar->transform()->localPosition().z;
        if (have < want - radiusTolerance && z <= Longcraneworking::kTelescopeLongest) return levers_.Hold(Lever::Telescope, 1.0f);
        if (have > want + radiusTolerance && z >= Longcraneworking::kTelescopeShortest) return levers_.Hold(Lever::Telescope, 0.0f);
        const float error = CraneLevers::SwingTo(target, axis, tipAt);
        if (std::abs(error) > swingTolerance) return levers_.Hold(Lever::Swing, error > 0.0f ? 1.0f : 0.0f);
        levers_.Hold(Lever::None, 0.5f);   // over the target: the ray does the rest
    }

    RouteDriver::Hands hands_;
    bool found_ = false, atStand_ = false;
    glm::vec2 stand_{0.0f}, craneSpot_{0.0f}, goal_{0.0f};
    std::array<glm::vec2, 2> cars_{}, spots_{};
    std::unique_ptr<RouteDriver> driver_;
    int settle_ = 0;
    CraneLevers levers_;
};

} // namespace

std::unique_ptr<Pilot> MakeTowCranePilot(RouteDriver::Hands hands) { return std::make_unique<Task3Pilot>(hands); }

std::unique_ptr<Pilot> MakeTask3Pilot() { return MakeTowCranePilot(RouteDriver::Hands::Stick); }

} // namespace gb
