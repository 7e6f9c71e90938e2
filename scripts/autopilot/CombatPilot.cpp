#include "scripts/autopilot/CombatPilot.h"

#include "platform/core/Time.h"
#include "scripts/GameKeys.h"
#include "scripts/driving/ArmyJeepFire.h"
#include "scripts/driving/EnemyLife.h"

#include <cmath>

namespace gb {
namespace {

// The circuit of the Combat scene: two straights joined by half turns, the finish line
// across the middle of the straight the jeep starts on, driven anticlockwise.
constexpr float kTurnRadius = 15.0f;    // of the centre line
constexpr float kHalfStraight = 25.0f;
constexpr int kLaps = 8;                // more than the win needs, for a pass that was refused

// The centre line from the finish line, `laps` times round, every metre.
Route CircuitRoute(glm::vec2 finish, int laps) {
    const glm::vec2 mid(finish.x - kTurnRadius, finish.y);
    Route r{finish};
    auto turn = [&r](glm::vec2 centre, float from) {
        constexpr int kSteps = 48;
        for (int i = 1; i <= kSteps; ++i) {
            const float a = from + 3.14159265f * static_cast<float>(i) / kSteps;
            r.push_back(centre + kTurnRadius * glm::vec2(std::cos(a), std::sin(a)));
        }
    };
    for (int lap = 0; lap < laps; ++lap) {
        AppendLine(r, r.back(), mid + glm::vec2(kTurnRadius, kHalfStraight));
        turn(mid + glm::vec2(0, kHalfStraight), 0.0f);
        AppendLine(r, r.back(), mid + glm::vec2(-kTurnRadius, -kHalfStraight));
        turn(mid + glm::vec2(0, -kHalfStraight), 3.14159265f);
        AppendLine(r, r.back(), finish);
    }
    return r;
}

} // namespace

void CombatPilot::Drive() {
    GameObject* jeep = PilotVehicle();
    if (!jeep) return;
    if (jeep != jeep_.get()) plan(jeep);
    driver_->Drive();
    fire();
}

void CombatPilot::fire() {
    const double since = Time::unscaledTime - lastShot_;
    if (fireKeyDown_) {
        if (since < RouteDriver::kMinHold) return;
        Input::PushKey(Key::F, false);
        fireKeyDown_ = false;
    }
    if (!gun_ || since < kReload || !enemyInLine()) return;
    lastShot_ = Time::unscaledTime;
    if (hands_ == RouteDriver::Hands::Stick) return gun_->FireBtnClick();
    Input::PushKey(Key::F, true);
    fireKeyDown_ = true;
}

void CombatPilot::plan(GameObject* jeep) {
    jeep_ = jeep;
    gun_ = nullptr;
    if (Transform* g = jeep->transform()->Find("Gun")) gun_ = g->gameObject()->GetComponent<ArmyJeepFire>();
    GameObject* finish = GameObject::FindWithTag(keys::tag::FinishLine);
    const glm::vec3 f = finish ? finish->transform()->position() : jeep->transform()->position();
    driver_ = std::make_unique<RouteDriver>(PilotHud(), jeep, CircuitRoute({f.x, f.z}, kLaps), hands_);
    driver_->cruise = kCruise;
    driver_->turning = kCruise;
    driver_->lookahead = 6.0f;
    driver_->wheelbase = 2.65f;
}

// An enemy not yet hit whose body lies on the gun's line within a bullet's reach.
bool CombatPilot::enemyInLine() const {
    Transform* muzzle = gun_->bulletFirePosition ? gun_->bulletFirePosition->transform() : nullptr;
    if (!muzzle) return false;
    for (GameObject* enemy : GameObject::FindGameObjectsWithTag(keys::tag::Enemy1)) {
        auto* life = enemy->GetComponent<EnemyLife>();
        if (!life || life->hit()) continue;
        const glm::vec3 to = enemy->transform()->position() + glm::vec3(0, 2, 0) - muzzle->position();
        const float ahead = glm::dot(to, muzzle->forward());
        const float side = glm::dot(to, muzzle->right());
        const float up = glm::dot(to, muzzle->up());
        if (ahead > 5.0f && ahead < kRange && std::abs(side) < kHalfWidth && std::abs(up) < 1.5f) return true;
    }
    return false;
}

std::unique_ptr<Pilot> MakeCombatPilot() { return std::make_unique<CombatPilot>(); }

} // namespace gb
