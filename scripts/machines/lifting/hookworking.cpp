/*
 * Runs a towing cycle with two states, empty and loaded, held in damagecarpicked. While empty,
 * Update first looks for a car by its outline; if that finds none, or a car is already on the
 * hook, it casts a ray that can pick up a car or deliver at a park spot. pickUp and deliver switch
 * the state and distance together. The second delivery leads Update to set doneflag, which
 * OnTriggerEnter needs before it completes the task.
 */
#include "scripts/machines/lifting/hookworking.h"

#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "scripts/GameKeys.h"
#include "scripts/Show.h"
#include "scripts/state/GameCompleteScript.h"
#include "scripts/state/GoalCounter.h"

namespace gb {

GB_DEFINE_COMPONENT(hookworking)

void hookworking::describe(TypeInfo<hookworking>& t) {
    t.field("distance", &hookworking::distance, "1 empty, 2 with a car; scales the ray's direction").range(0, 100);
    t.field("grace", &hookworking::grace, "metres beside a car's outline within which the hook takes it")
        .range(0, 5)
        .unit("m");
    t.field("hook", &hookworking::hook, "the ray runs from it along its forward axis");
    t.field("hookcar1", &hookworking::hookcar1, "hanging model of the first car");
    t.field("hookcar2", &hookworking::hookcar2, "hanging model of the second car");
    t.field("damagecar1park", &hookworking::damagecar1park, "first car set down");
    t.field("damagecar2park", &hookworking::damagecar2park, "second car set down");
    t.field("damagecar1", &hookworking::damagecar1, "not used");
    t.field("damagecar2", &hookworking::damagecar2, "not used");
    t.field("gamecond", &hookworking::gamecond, "result panels");
}

namespace {

GameObject* firstChild(const Ref<GameObject>& marker) {
    Transform* c = marker ? marker->transform()->GetChild(0) : nullptr;
    return c ? c->gameObject() : nullptr;
}

bool sameName(const GameObject* a, const Ref<GameObject>& b) { return b && a->name == b->name; }

// The hanging model's place for its set-down car.
void setDown(GameObject* hanging, GameObject* parked) {
    show(hanging, false);
    if (!parked) return;
    if (hanging) {
        parked->transform()->setPosition(hanging->transform()->position());
        parked->transform()->setRotation(hanging->transform()->rotation());
    }
    show(parked);
}

} // namespace

void hookworking::Start() {
    Mainparking = GameObject::Find(keys::name::MainParking);
    cardamage1parking = GameObject::Find(keys::name::CarOneParking);
    cardamage2parking = GameObject::Find(keys::name::CarTwoParking);
    cranepaking = GameObject::Find(keys::name::CraneParking);
}

void hookworking::Update() {
    GoalCounter::Report(carcount, kCars, "CARS TOWED");
    // Tested before this update's delivery, so the crane's spot appears one update after the
    // second car is set down. doneflag makes it a single step.
    if (carcount == kCars && !doneflag) {
        show(firstChild(cranepaking));
        doneflag = true;
    }
    if (!hook) return;
    // Returning after a pick-up skips the ray, so a car is never taken and delivered in the same
    // update.
    if (!damagecarpicked)
        if (GameObject* car = carBelow()) return pickUp(car);
    const Transform* t = hook->transform();
    RaycastHit hit;
    // Trigger colliders are included, so a spot that is a trigger can be hit as well.
    if (!Physics::Raycast(t->position(), t->forward() * distance, hit, Physics::kInfinity,
                          Physics::kDefaultRaycastLayers, QueryTriggers::Collide))
        return;
    GameObject* hitObject = hit.gameObject();
    if (!hitObject) return;
    // pickUp clears the car's tag, so the same hit cannot also pass the park test below.
    if (hitObject->CompareTag(keys::tag::DamagedCar) && !damagecarpicked) pickUp(hitObject);
    if (hitObject->CompareTag(keys::tag::Park) && damagecarpicked) deliver(hitObject);
}

GameObject* hookworking::carBelow() const {
    const glm::vec3 at = hook->transform()->position();
    for (GameObject* car : GameObject::FindGameObjectsWithTag(keys::tag::DamagedCar)) {
        const Collider* c = car->activeInHierarchy() ? car->GetComponent<Collider>() : nullptr;
        if (!c) continue;
        glm::vec3 lo, hi;
        c->GetBounds(lo, hi);
        // With grace 1 and an outline from x 10 to 12, the hook counts from x 9 to 13; z must fit
        // in the same way.
        const bool over = at.x >= lo.x - grace && at.x <= hi.x + grace && at.z >= lo.z - grace && at.z <= hi.z + grace;
        // Height has a lower limit alone: any hook level with or above the car's lowest point
        // qualifies. The first match in the tag list wins.
        if (over && at.y >= lo.y) return car;
    }
    return nullptr;
}

void hookworking::pickUp(GameObject* car) {
    // Without the tag, neither carBelow nor the ray finds this car again.
    car->tag = keys::tag::Untagged;
    if (sameName(car, hookcar2)) show(hookcar2.get());
    else if (sameName(car, hookcar1)) show(hookcar1.get());
    show(car, false);
    car->transform()->SetParent(hook->transform(), true);
    // Set after SetParent, because the offset is meant in the hook's own space.
    car->transform()->setLocalPosition({11.1f, -11.2f, 10.9f});
    distance = kLoaded;
    damagecarpicked = true;
}

// Only the crane's parking after both cars ends the task.
void hookworking::deliver(GameObject* spot) {
    damagecarpicked = false;
    show(spot, false);
    ++carcount;
    // The visible hanging model tells which car was carried; if the second is not showing, the
    // first car's pair is used.
    if (hookcar2 && hookcar2->activeSelf()) setDown(hookcar2.get(), damagecar2park.get());
    else setDown(hookcar1.get(), damagecar1park.get());
    distance = kEmpty;
}

void hookworking::OnTriggerEnter(Collider* other) {
    GameObject* g = other ? other->gameObject() : nullptr;
    if (!g || !g->CompareTag(keys::tag::Park)) return;
    if (!done) {
        show(g, false);
        done = true;
    }
    if (!done1) {
        show(firstChild(cardamage1parking));
        show(firstChild(cardamage2parking));
        done1 = true;
    }
    if (doneflag && gamecond) gamecond->LevelComp();
}

} // namespace gb
