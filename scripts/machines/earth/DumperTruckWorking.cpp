/*
 * Turns the dumper's two joints frame by frame from the global flags that DumperWorkingToolInput
 * sets, and shows the tool panel while this dumper is the active machine. Since the flags are
 * shared, the early return for an inactive machine is what keeps another dumper's bed and bar
 * still.
 */
#include "scripts/machines/earth/DumperTruckWorking.h"

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/physics/Rigidbody.h"
#include "scripts/machines/earth/DumperWorkingToolInput.h"

namespace gb {

GB_DEFINE_COMPONENT(DumperTruckWorking)

void DumperTruckWorking::describe(TypeInfo<DumperTruckWorking>& t) {
    t.field("DumperBackBody", &DumperTruckWorking::DumperBackBody, "bed joint, child of the dumper's root");
    t.field("DumperBackBar", &DumperTruckWorking::DumperBackBar, "rear bar joint");
    t.field("DumperController", &DumperTruckWorking::DumperController, "dumper tool panel");
    t.field("loads", &DumperTruckWorking::loads, "the carried bodies, woken while a joint turns");
}

void DumperTruckWorking::Update() {
    const bool active = tools::IsActiveMachine(DumperBackBody.get());
    if (DumperController) DumperController->SetActive(active);
    if (!active) return;
    const bool bed = DumperWorkingToolInput::DumperBackBodyFlag, bar = DumperWorkingToolInput::DumperBackBarFlag;
    if (bed) tools::TurnJoint(DumperBackBody.get(), kBed, Time::deltaTime);
    if (bar) tools::TurnJoint(DumperBackBar.get(), kBar, Time::deltaTime);
    // Comes after the turns and just while a lever is held, so resting loads may sleep the rest of
    // the time.
    if (bed || bar) wakeLoads();
}

void DumperTruckWorking::wakeLoads() const {
    // The reference is empty on levels without loads; a hidden group is skipped as well.
    if (!loads || !loads->activeInHierarchy()) return;
    for (Transform* t : loads->transform()->children())
        if (auto* body = t->gameObject()->GetComponent<Rigidbody>()) body->WakeUp();
}

} // namespace gb
