#include "scripts/autopilot/PlowStage.h"

#include "scripts/autopilot/Pilot.h"

#include "platform/input/Input.h"
#include "scripts/GameKeys.h"
#include "scripts/machines/MachineTools.h"
#include "scripts/machines/earth/PlowTruckToolWorking.h"
#include "scripts/machines/earth/plowTruckWorking.h"

#include <algorithm>

namespace gb {
namespace {

constexpr double kBladeAngle = -0.13;    // y of the blade's rotation: about 15 degrees, right end forward
constexpr float kRunIn = 12.0f;          // metres of lane before the first row, going up
constexpr float kRunInDown = 14.0f;      // going down the reach leads the rear axle further
constexpr float kBeyond = 8.0f;          // metres past a lone piece or the spot
constexpr float kLaneGap = 2.0f;         // metres between pieces of different lanes, at least

} // namespace

void PlowStage::Drive(GameObject* plow) {
    auto* task = plow->GetComponent<plowTruckWorking>();
    if (!task) return;
    if (task->Cleared()) step_ = Step::Park;
    switch (step_) {
    case Step::AngleBlade: return angleBlade(plow);
    case Step::Clear: return clear(plow, task);
    case Step::Park: return park(plow);
    }
}

// Holds the blade lever's key until the blade stands at its angle; the truck waits meanwhile.
void PlowStage::angleBlade(GameObject* plow) {
    Transform* blade = plow->transform()->Find("Plow");
    const bool there = !blade || tools::RotationPart(blade->gameObject(), tools::Part::Y) <= kBladeAngle;
    if (!there && !keyHeld_) {
        Input::PushKey(Key::R, true);
        keyHeld_ = true;
    }
    if (!there) return;
    if (keyHeld_) Input::PushKey(Key::R, false);
    keyHeld_ = false;
    step_ = Step::Clear;
}

void PlowStage::clear(GameObject* plow, plowTruckWorking* task) {
    if (!driver_) {
        follow(plow, lanes(GroundUnder(plow, kRearAxle), task->plowice.get()));
    } else if (driver_->finished()) {
        // A piece the lanes missed: straight through it from where the truck is.
        for (Transform* piece : task->plowice->transform()->children()) {
            if (!piece->gameObject()->activeSelf()) continue;
            driver_->SetRoute(StraightPast(GroundUnder(plow, kRearAxle), Flat(piece->position()), kBeyond));
            break;
        }
    }
    driver_->Drive();
}

void PlowStage::park(GameObject* plow) {
    if (!parkRouted_) {
        Transform* spot = PilotSpot(keys::name::PlowingParking);
        if (!spot) return;
        Route r = StraightPast(GroundUnder(plow, kRearAxle), Flat(spot->position()), kBeyond);
        if (driver_) driver_->SetRoute(r);
        else follow(plow, r);
        parkRouted_ = true;
    }
    driver_->Drive();
}

void PlowStage::follow(GameObject* plow, Route route) {
    driver_ = std::make_unique<RouteDriver>(PilotHud(), plow, std::move(route), hands_);
    driver_->rearAxle = kRearAxle;
    driver_->wheelbase = kWheelbase;
    driver_->lookahead = 5.0f;
}

// Lanes by x, left to right; taken as up L[n/2-1], down L[n-1], up L[n/2-2], down L[n-2], ...
// so that each turn spans three or four lanes.
Route PlowStage::lanes(glm::vec2 rear, GameObject* field) const {
    std::vector<float> xs;
    float lo = 1e9f, hi = -1e9f;
    for (Transform* piece : field->transform()->children()) {
        const glm::vec3 p = piece->position();
        xs.push_back(p.x);
        lo = std::min(lo, p.z);
        hi = std::max(hi, p.z);
    }
    std::sort(xs.begin(), xs.end());
    // Pieces within kLaneGap of the one before share its lane, at their mean x.
    std::vector<float> centres;
    std::vector<int> members;
    for (size_t i = 0; i < xs.size(); ++i) {
        if (i == 0 || xs[i] - xs[i - 1] > kLaneGap) {
            centres.push_back(0.0f);
            members.push_back(0);
        }
        centres.back() += xs[i];
        ++members.back();
    }
    for (size_t i = 0; i < centres.size(); ++i) centres[i] /= static_cast<float>(members[i]);
    xs = centres;
    const float bottom = lo - kRunIn, top = hi + kRunInDown;
    const size_t half = xs.size() / 2;
    std::vector<float> order;
    for (size_t i = 0; i < half; ++i) {
        order.push_back(xs[half - 1 - i]);
        order.push_back(xs[xs.size() - 1 - i]);
    }
    if (xs.size() % 2) order.push_back(xs[half]);
    Route r{rear};
    bool up = true;
    for (size_t i = 0; i < order.size(); ++i) {
        const glm::vec2 a(order[i], up ? bottom : top), b(order[i], up ? top : bottom);
        AppendLine(r, r.back(), a);
        AppendLine(r, a, b);
        if (i + 1 < order.size()) AppendHalfTurn(r, b, {order[i + 1], b.y}, {0.0f, up ? 1.0f : -1.0f});
        up = !up;
    }
    return r;
}

} // namespace gb
