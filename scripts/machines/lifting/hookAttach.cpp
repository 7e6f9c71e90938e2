/*
 * Steps a crane level through its loads with two static values: count numbers the pick-ups, and
 * once blocks a further pick-up while it is set. A trigger entry runs Take, which picks the load
 * and its three spots by the selected level and passes them to pickUp. Update works apart from
 * that path: it derives the placed loads from count and the load's visibility and reports them to
 * GoalCounter. Level 8 swaps two objects and touches neither static.
 */
#include "scripts/machines/lifting/hookAttach.h"

#include "platform/core/GameObject.h"
#include "scripts/GameKeys.h"
#include "scripts/Show.h"
#include "scripts/driving/LookAt.h"
#include "scripts/state/Gameconstant.h"
#include "scripts/state/GoalCounter.h"

#include <algorithm>

namespace gb {

GB_DEFINE_COMPONENT(hookAttach)

void hookAttach::describe(TypeInfo<hookAttach>& t) {
    t.field("roof1", &hookAttach::roof1, "level 4: load shown on the hook");
    t.field("roof2", &hookAttach::roof2, "level 4: hidden at every pick-up");
    t.field("towerRoofOne", &hookAttach::towerRoofOne, "level 9: load shown on the hook");
    t.field("towerRoofTwo", &hookAttach::towerRoofTwo, "not used");
    t.field("towerCounterOne", &hookAttach::towerCounterOne, "level 7: load shown on the hook");
    t.field("blocks1", &hookAttach::blocks1, "level 8: hidden at every contact");
    t.field("blocks2", &hookAttach::blocks2, "level 8: shown at every contact");
    t.field("parkingOne", &hookAttach::parkingOne);
    t.field("parkingTwo", &hookAttach::parkingTwo);
    t.field("parkingThree", &hookAttach::parkingThree);
    t.field("parkingOneLevelSeven", &hookAttach::parkingOneLevelSeven);
    t.field("parkingTwoLevelSeven", &hookAttach::parkingTwoLevelSeven);
    t.field("parkingThreeLevelSeven", &hookAttach::parkingThreeLevelSeven);
    t.field("parkingOneLevelNine", &hookAttach::parkingOneLevelNine);
    t.field("parkingTwoLevelNine", &hookAttach::parkingTwoLevelNine);
    t.field("parkingThreeLevelNine", &hookAttach::parkingThreeLevelNine);
}

namespace {

// The guidance arrow of the active vehicle: the LookAt on child 0 of its "ArrowParent".
LookAt* activeArrow() {
    GameObject* vehicle = GameObject::FindWithTag(keys::tag::ActiveVehicle);
    Transform* parent = vehicle ? vehicle->transform()->Find(keys::name::ArrowParent) : nullptr;
    Transform* arrow = parent ? parent->GetChild(0) : nullptr;
    return arrow ? arrow->gameObject()->GetComponent<LookAt>() : nullptr;
}

} // namespace

// Statics outlive the component, so Start has to clear them. Otherwise a replayed level would go
// on from the old count, and a leftover once would refuse its first load.
void hookAttach::ResetStatics() {
    count = 0;
    once = false;
}

void hookAttach::Start() { ResetStatics(); }

GameObject* hookAttach::hanging() const {
    // Level 8 falls to the null default, so Update reports no progress for it.
    switch (Gameconstant::selectedlevel) {
    case 4: return roof1.get();
    case 7: return towerCounterOne.get();
    case 9: return towerRoofOne.get();
    default: return nullptr;
    }
}

const char* hookAttach::Counted() {
    switch (Gameconstant::selectedlevel) {
    case 4: return "PILLARS PLACED";
    case 7: return "SHELVES PLACED";
    case 9: return "ROOF SECTIONS PLACED";
    default: return "";
    }
}

// Loads placed: those picked up, less the one still hanging.
void hookAttach::Update() {
    const GameObject* load = hanging();
    if (!load) return;
    // With count at 2 and the load still showing, 1 is placed; once the load is hidden, 2 are.
    const int placed = count - (load->activeSelf() ? 1 : 0);
    // The clamp turns the -1 of a load already showing at count 0 into 0, and keeps a fourth
    // pick-up from reporting 4 of 3.
    GoalCounter::Report(std::clamp(placed, 0, kLoads), kLoads, Counted());
}

void hookAttach::OnTriggerEnter(Collider*) { Take(); }

void hookAttach::Take() {
    const int level = Gameconstant::selectedlevel;
    if (level == 4 && !once) {
        pickUp(roof1.get(), parkingOne.get(), parkingTwo.get(), parkingThree.get(), true);
        show(roof2.get(), false);
        return;
    }
    if (level == 9 && !once) {
        pickUp(towerRoofOne.get(), parkingOneLevelNine.get(), parkingTwoLevelNine.get(), parkingThreeLevelNine.get(),
               false);
        return;
    }
    if (level == 7 && !once) {
        pickUp(towerCounterOne.get(), parkingOneLevelSeven.get(), parkingTwoLevelSeven.get(),
               parkingThreeLevelSeven.get(), false);
        return;
    }
    // Not gated by once: a repeated contact just sets the same visibility again.
    if (level == 8) {
        show(blocks1.get(), false);
        show(blocks2.get());
    }
}

// A fourth pick-up shows the load again but no spot.
void hookAttach::pickUp(GameObject* load, GameObject* one, GameObject* two, GameObject* three, bool aimArrow) {
    show(load);
    once = true;
    ++count;
    GameObject* spots[] = {one, two, three};
    // count has already gone up, so 1 to 3 map to indices 0 to 2. The check must precede the array
    // access; a fourth pick-up leaves here with once already set.
    if (count < 1 || count > 3) return;
    GameObject* spot = spots[count - 1];
    show(spot);
    if (!aimArrow) return;
    if (LookAt* arrow = activeArrow()) arrow->target = spot;
}

} // namespace gb
