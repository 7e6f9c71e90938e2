/*
 * Looks each frame for carried bodies that have come to rest outside both the bed and the zone,
 * and shows a timed pop-up for each one found. Update measures both boxes afresh, because the bed
 * moves and tips, then filters the loads by body, activity, speed and place. Loads already
 * reported are kept in told_, which is what limits the message to once per load.
 */
#include "scripts/machines/earth/LostLoad.h"

#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/Text.h"

#include <algorithm>

namespace gb {
namespace {

constexpr float kBedMargin = 0.3f;   // metres around the bed's box that still count as in it

} // namespace

// The first collider seeds the box and later ones widen it. Without colliders lo and hi stay
// unset, so the caller must check the result before using them.
bool LostLoad::BoundsOf(const GameObject* root, glm::vec3& lo, glm::vec3& hi) {
    bool any = false;
    root->ForEachComponentInChildren<Collider>([&](const Collider* c) {
        glm::vec3 a, b;
        c->GetBounds(a, b);
        lo = any ? glm::min(lo, a) : a;
        hi = any ? glm::max(hi, b) : b;
        any = true;
    });
    return any;
}

// The margin widens the box on all three axes: a bed from 0 to 2 along x accepts -0.3 to 2.3.
bool LostLoad::InBed(glm::vec3 p, glm::vec3 bedMin, glm::vec3 bedMax) {
    const glm::vec3 m(kBedMargin);
    return glm::all(glm::greaterThanEqual(p, bedMin - m)) && glm::all(glm::lessThanEqual(p, bedMax + m));
}

GB_DEFINE_COMPONENT(LostLoad)

void LostLoad::describe(TypeInfo<LostLoad>& t) {
    t.field("loads", &LostLoad::loads, "the carried bodies are its children");
    t.field("zone", &LostLoad::zone, "its collider's footprint is where they belong");
    t.field("bed", &LostLoad::bed, "the bed's colliders hold what still rides");
    t.field("popup", &LostLoad::popup);
    t.field("label", &LostLoad::label, "gets the line when the pop-up shows");
    t.field("line", &LostLoad::line);
    t.field("restSpeed", &LostLoad::restSpeed, "speed under which a load lies still").range(0.0, 10.0).unit("m/s");
    t.field("popupSeconds", &LostLoad::popupSeconds).range(0.0, 30.0).unit("s");
    t.method("HideMessage", &LostLoad::HideMessage);
}

bool LostLoad::Lost(glm::vec3 p, const glm::vec3 bedMin, const glm::vec3 bedMax, const glm::vec3 zoneMin,
                    const glm::vec3 zoneMax) {
    const bool inBed = InBed(p, bedMin, bedMax);
    // Height is left out, so a load stacked on others above the pad still counts as on it.
    const bool onZone = p.x >= zoneMin.x && p.x <= zoneMax.x && p.z >= zoneMin.z && p.z <= zoneMax.z;
    return !inBed && !onZone;
}

void LostLoad::Update() {
    if (!loads || !loads->activeInHierarchy() || !zone || !bed) return;
    glm::vec3 bedMin, bedMax, zoneMin, zoneMax;
    if (!BoundsOf(bed.get(), bedMin, bedMax) || !BoundsOf(zone.get(), zoneMin, zoneMax)) return;
    for (Transform* t : loads->transform()->children()) {
        const GameObject* load = t->gameObject();
        const auto* body = load->GetComponent<Rigidbody>();
        if (!body || !load->activeInHierarchy() || std::find(told_.begin(), told_.end(), load) != told_.end()) continue;
        // Still moving: not added to told_, so it is looked at again next frame. A speed of
        // exactly restSpeed counts as still.
        if (glm::length(body->velocity()) > restSpeed) continue;
        if (!Lost(t->position(), bedMin, bedMax, zoneMin, zoneMax)) continue;
        told_.push_back(load);
        if (label) label->text = line;
        if (popup) popup->SetActive(true);
        // Drops the pending hide before a new one is set. With 3 seconds a shown, a second load
        // lost at second 2 keeps the pop-up until second 5; the old timer would have closed it at
        // 3.
        CancelInvoke();
        Invoke("HideMessage", popupSeconds);
    }
}

void LostLoad::HideMessage() {
    if (popup) popup->SetActive(false);
}

} // namespace gb
