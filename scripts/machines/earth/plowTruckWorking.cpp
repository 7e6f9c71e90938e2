/*
 * Trigger contacts feed `counter`, the frame update turns a full count into `plowingdone`, and
 * only then does a "park" contact reach the hand-over. Start has to run first, because it looks up
 * the parking spots that the later steps show or hide. Two latches, `done` and `handedOver`, keep
 * the clearing and the switch of vehicle to one run each, however many contacts follow.
 */
#include "scripts/machines/earth/plowTruckWorking.h"

#include "platform/io/Prefs.h"
#include "platform/physics/Collider.h"
#include "platform/physics/WheelCollider.h"
#include "scripts/GameKeys.h"
#include "scripts/Show.h"
#include "scripts/driving/CarController.h"
#include "scripts/machines/MachineTools.h"
#include "scripts/state/GoalCounter.h"
#include "scripts/state/VehicleManager.h"

namespace gb {
GB_DEFINE_COMPONENT(plowTruckWorking)

void plowTruckWorking::describe(TypeInfo<plowTruckWorking>& t) {
    t.field("plowice", &plowTruckWorking::plowice, "the ice field; its children are the pieces");
    t.field("Mainparking", &plowTruckWorking::Mainparking, "found by name when the scene starts");
    t.field("plowpartciles", &plowTruckWorking::plowpartciles, "the blade's spray");
    t.field("carscript", &plowTruckWorking::carscript, "the truck's controller");
    t.field("icedheri1", &plowTruckWorking::icedheri1, "ice heap shown when the field is cleared");
    t.field("icedheri2", &plowTruckWorking::icedheri2, "ice heap shown when the field is cleared");
    t.field("vehicle", &plowTruckWorking::vehicle);
}

void plowTruckWorking::Start() {
    plowparking = GameObject::Find(keys::name::PlowingParking);
    dumperparking = GameObject::Find(keys::name::DumperParking);
    Mainparking = GameObject::Find(keys::name::MainParking);
}

void plowTruckWorking::OnTriggerEnter(Collider* other) {
    GameObject* o = other ? other->gameObject() : nullptr;
    if (!o) return;
    if (o->CompareTag(keys::tag::PlowIce)) {
        // Tested before the increment, so the first two pieces turn the spray on here; after that
        // Update alone decides it from the wheel's speed.
        if (counter <= 1) show(plowpartciles, true);
        tools::ShowSpot(Mainparking.get(), false);
        // The piece is switched off, not destroyed, because Update compares `counter` with the
        // field's child count. If pieces left the field, 10 slabs would meet the count after 5,
        // with half of them still standing.
        o->SetActive(false);
        ++counter;
        return;
    }
    if (!o->CompareTag(keys::tag::Park)) return;
    // The spot is hidden on entry even while ice remains; only an entry after the clearing hands
    // the task on.
    o->SetActive(false);
    if (plowingdone) handOver();
}

void plowTruckWorking::Update() {
    // Without a field (no task shows one) there is nothing to clear.
    if (!plowice) return;
    GoalCounter::Report(counter, static_cast<int>(plowice->transform()->childCount()), kCountTitle);
    // `done` keeps this to one run, as the two numbers stay equal in later frames. A field without
    // children clears on the first update, 0 being equal to 0.
    if (static_cast<int>(plowice->transform()->childCount()) == counter && !done) clearField();
    show(plowpartciles, firstWheelTurning() && counter >= 1);
}

void plowTruckWorking::clearField() {
    show(plowpartciles, false);
    tools::ShowSpot(plowparking.get(), true);
    plowingdone = true;
    show(icedheri1, true);
    show(icedheri2, true);
    done = true;
}

// Every collider of the truck may enter the spot in one step: the task is handed on once.
void plowTruckWorking::handOver() {
    if (handedOver) return;
    handedOver = true;
    // The tag goes before the vehicle is switched, so a search by tag made during the switch no
    // longer finds this truck.
    gameObject()->tag = keys::tag::Untagged;
    const int levelNo = Prefs::GetInt(keys::pref::TaskLevel, 0, keys::pref::RecordMin, keys::pref::RecordMax);
    // Level 4 or 8 goes on to the loader and shows the main parking spot again, which the ice
    // contacts had hidden; level 5, for example, goes to the dumper and its own spot.
    if (levelNo == 4 || levelNo == 8) {
        if (vehicle) vehicle->GetVehicle(keys::name::Loader);
        tools::ShowSpot(Mainparking.get(), true);
        return;
    }
    if (vehicle) vehicle->GetVehicle(keys::name::Dumper);
    tools::ShowSpot(dumperparking.get(), true);
}

// A missing controller, wheel set or wheel component reads as not turning. The rpm keeps its sign,
// so 30 gives spray while -30 gives none.
bool plowTruckWorking::firstWheelTurning() const {
    GameObject* wheels = carscript ? carscript->wheels.get() : nullptr;
    Transform* first = wheels ? wheels->transform()->GetChild(0) : nullptr;
    const WheelCollider* wheel = first ? first->gameObject()->GetComponent<WheelCollider>() : nullptr;
    return wheel && wheel->rpm() > kSprayRpm;
}

} // namespace gb
