/*
 * Keeps one driver for the current roller and feeds it a snake route over the ground points of the
 * targets still tagged.
 */
#include "scripts/autopilot/RollerPilot.h"

namespace gb {
namespace {

std::vector<glm::vec2> remaining(const std::string& tag) {
    std::vector<glm::vec2> out;
    for (GameObject* g : GameObject::FindGameObjectsWithTag(tag)) {
        const glm::vec3 p = g->transform()->position();
        out.emplace_back(p.x, p.z);
    }
    return out;
}

} // namespace

void RollerPilot::Drive() {
    GameObject* roller = PilotVehicle();
    if (!roller) return;
    if (roller != roller_.get()) {
        roller_ = roller;
        driver_ = std::make_unique<RouteDriver>(PilotHud(), roller, route(roller), hands_);
        if (const auto* car = roller->GetComponent<CarController>()) driver_->maxSteer = car->keyLock;
    } else if (driver_->finished() && !remaining(tag_).empty()) {
        // Reached only while targets are left; otherwise the finished route stays and the driver
        // holds the brake.
        driver_->SetRoute(route(roller));
    }
    driver_->Drive();
}

Route RollerPilot::route(GameObject* roller) const {
    // -1.3 equals RouteDriver's default rearAxle, which this pilot leaves unchanged, so the route
    // starts at the point the driver tracks.
    return SnakeRoute(GroundUnder(roller, -1.3f), remaining(tag_));
}

} // namespace gb
