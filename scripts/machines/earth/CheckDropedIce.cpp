/*
 * Collisions and triggers do separate jobs here: a collision counts a load into the bed, while a
 * trigger entry at a parking spot moves the level on. Which way it moves depends on whether the
 * excavator has already parked: the level either completes or goes back to the excavator. Each
 * outcome has its own latch, since one arrival can raise several trigger entries.
 */
#include "scripts/machines/earth/CheckDropedIce.h"

#include "platform/core/Log.h"
#include "platform/physics/Collider.h"
#include "scripts/GameKeys.h"
#include "scripts/machines/MachineTools.h"
#include "scripts/machines/earth/ScoopWorking.h"
#include "scripts/state/GameCompleteScript.h"
#include "scripts/state/VehicleManager.h"

#include <string>

namespace gb {

GB_DEFINE_COMPONENT(CheckDropedIce)

void CheckDropedIce::describe(TypeInfo<CheckDropedIce>& t) {
    t.field("counter", &CheckDropedIce::counter, "loads counted into the bed").range(0, 1000);
    t.field("vehicle", &CheckDropedIce::vehicle);
    t.field("scoopparkingcheck", &CheckDropedIce::scoopparkingcheck, "read for ExcavatorParked");
    t.field("gamecond", &CheckDropedIce::gamecond);
}

void CheckDropedIce::Start() {
    // The spots are looked up by name once, at start, and their references kept for the hand-back.
    dumperparking1 = GameObject::Find(keys::name::DumperParking);
    dumperparking2 = GameObject::Find(keys::name::DumperParking2);
    mainparking = GameObject::Find(keys::name::MainParking);
}

void CheckDropedIce::OnCollisionEnter(const Collision& c) {
    Log::Debug("dumper bed contact");
    if (!c.gameObject) return;
    count(c.gameObject, keys::tag::DroppedIce);
    count(c.gameObject, keys::tag::DropStone);
}

void CheckDropedIce::count(GameObject* load, const char* tag) {
    if (!load->CompareTag(tag)) return;
    ++counter;
    // Losing the tag makes later contacts of the same body fail the test above, so a bouncing load
    // adds one. It also makes the second count call for this contact do nothing.
    load->tag = keys::tag::Untagged;
    Log::Debug("total stones droped : " + std::to_string(counter));
}

void CheckDropedIce::OnTriggerEnter(Collider* other) {
    if (!other || !other->gameObject()->CompareTag(keys::tag::Park)) return;
    if (scoopparkingcheck && scoopparkingcheck->ExcavatorParked) {
        // Returns even when already completed, so a repeated entry cannot fall through to the
        // hand-back.
        if (completed) return;
        completed = true;
        Log::Debug("level complete now");
        if (gamecond) gamecond->LevelComp();
        return;
    }
    // Every collider of the dumper enters, and the dumper may be made active again later:
    // only the active dumper hands back, and once a scene run.
    if (handedBack || !CompareTag(keys::tag::ActiveVehicle)) return;
    handBack();
}

void CheckDropedIce::handBack() {
    handedBack = true;
    tools::ShowSpot(dumperparking1.get(), false);
    tools::ShowSpot(mainparking.get(), true);
    // Untagged, the dumper's panel hides on its next frame (DumperTruckWorking).
    gameObject()->tag = keys::tag::Untagged;
    // Without a vehicle manager the spots and the tag have still changed, but no excavator is
    // brought back.
    if (!vehicle) return;
    if (Transform* excavator = vehicle->transform()->Find(keys::name::ScoopExcavator))
        excavator->gameObject()->SetActive(true);
    vehicle->GetVehicle(keys::name::ScoopExcavator);
}

} // namespace gb
