/*
 * Compares the active vehicle's heading with this trigger's forward axis on every stay event and
 * publishes the result through show, which drives both the sign and the shared flag. Exit resets
 * both.
 */
#include "scripts/driving/WrongWayDetector.h"

#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "scripts/GameKeys.h"
#include "scripts/state/Constants.h"

namespace gb {
namespace {

// The active vehicle a collider belongs to (its own object or its body's); null otherwise.
GameObject* activeVehicleOf(Collider* c) {
    if (!c) return nullptr;
    if (c->gameObject()->CompareTag(keys::tag::ActiveVehicle)) return c->gameObject();
    // Vehicle colliders may sit on untagged child objects, so the body's object is checked as
    // well.
    Rigidbody* body = c->attachedRigidbody();
    return body && body->gameObject()->CompareTag(keys::tag::ActiveVehicle) ? body->gameObject() : nullptr;
}

} // namespace

GB_DEFINE_COMPONENT(WrongWayDetector)

void WrongWayDetector::describe(TypeInfo<WrongWayDetector>& t) { t.field("wrongway", &WrongWayDetector::wrongway); }

void WrongWayDetector::Start() {
    direction = 0.0f;
    isVisited = true;
}

void WrongWayDetector::show(bool wrong) {
    if (wrongway) wrongway->SetActive(wrong);
    // Set even when no sign is assigned, so readers of the flag do not depend on the HUD.
    Constants::wrongwaycheck = wrong;
}

void WrongWayDetector::OnTriggerStay(Collider* other) {
    GameObject* vehicle = activeVehicleOf(other);
    if (!vehicle) return;
    direction = glm::dot(vehicle->transform()->forward(), transform()->forward());
    // Exactly sideways gives 0 and does not count as wrong; only headings more than 90 degrees off
    // the route do.
    show(direction < 0.0f);
}

void WrongWayDetector::OnTriggerExit(Collider* other) {
    if (!activeVehicleOf(other)) return;
    direction = 0.0f;
    show(false);
}

} // namespace gb
