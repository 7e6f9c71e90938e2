/*
 * Walks the player through three pick-ups and three drops, each started by touching a named zone.
 * A pick-up moves the visible stack from the floor to the forks, a drop moves it from the forks to
 * a shelf and reports the new count, and both end by aiming at the next zone. No step number is
 * stored: the zone's name alone selects the step, and showing the next zone is what makes it
 * reachable.
 */
#include "scripts/machines/lifting/ForkLifter.h"

#include "platform/physics/Collider.h"
#include "scripts/Show.h"
#include "scripts/driving/LookAt.h"
#include "scripts/state/LevelOutcome.h"
#include "scripts/state/GoalCounter.h"

namespace gb {

GB_DEFINE_COMPONENT(ForkLifter)

void ForkLifter::describe(TypeInfo<ForkLifter>& t) {
    t.field("dialog_cmplt", &ForkLifter::dialog_cmplt, "level-complete panel");
    t.field("sound_GP", &ForkLifter::sound_GP, "gameplay sound object");
    t.field("forkLifterBoxes", &ForkLifter::forkLifterBoxes, "the stack on the forks");
    t.field("forkLifterArrow", &ForkLifter::forkLifterArrow, "guidance arrow");
    t.field("destinationOne", &ForkLifter::destinationOne, "goal after the first pick-up: zone 3");
    t.field("destinationTwo", &ForkLifter::destinationTwo, "goal after the first drop: zone 1");
    t.field("destinationThree", &ForkLifter::destinationThree, "goal after the second pick-up: zone 4");
    t.field("destinationFour", &ForkLifter::destinationFour, "goal after the second drop: zone 2");
    t.field("destinationFive", &ForkLifter::destinationFive, "goal after the third pick-up: zone 5");
    t.field("pickBoxesOne", &ForkLifter::pickBoxesOne);
    t.field("pickBoxesTwo", &ForkLifter::pickBoxesTwo);
    t.field("pickBoxesThree", &ForkLifter::pickBoxesThree);
    t.field("placedBoxesOne", &ForkLifter::placedBoxesOne);
    t.field("placedBoxesTwo", &ForkLifter::placedBoxesTwo);
    t.field("placedBoxesThree", &ForkLifter::placedBoxesThree);
}

// Puts 0 of 3 on the HUD before the first drop.
void ForkLifter::Start() { GoalCounter::Report(0, kStacks, kStacksLabel); }

// The names are tested in the table's order: 0, 3, 1, 4, 2, 5.
void ForkLifter::OnTriggerEnter(Collider* other) {
    if (!other) return;
    GameObject* zone = other->gameObject();
    const std::string& name = zone->name;
    // Other triggers must be turned away before the next line, which would otherwise hide them.
    if (name != "0" && name != "1" && name != "2" && name != "3" && name != "4" && name != "5") return;
    zone->SetActive(false);
    // Touching "0" hides the first stack, shows the one on the forks and aims at zone 3; touching
    // "3" then empties the forks, fills the first shelf, reports 1 of 3 and aims at zone 1.
    if (name == "0") pickUp(pickBoxesOne, destinationOne);
    else if (name == "3") drop(placedBoxesOne, destinationTwo, 1);
    else if (name == "1") pickUp(pickBoxesTwo, destinationThree);
    else if (name == "4") drop(placedBoxesTwo, destinationFour, 2);
    else if (name == "2") pickUp(pickBoxesThree, destinationFive);
    else {
        // The empty reference means there is no next goal, so aim returns at once and the arrow
        // keeps its last target. The count reaches 3 of 3 before the success sequence is started.
        drop(placedBoxesThree, {}, 3);
        StartCoroutine(Complete());
    }
}

void ForkLifter::pickUp(const Ref<GameObject>& stack, const Ref<GameObject>& next) {
    show(stack, false);
    show(forkLifterBoxes, true);
    aim(next);
}

void ForkLifter::drop(const Ref<GameObject>& placed, const Ref<GameObject>& next, int shelf) {
    show(forkLifterBoxes, false);
    show(placed, true);
    // The count is passed in as a fixed number for each zone, not added up, so it depends only on
    // which zone was touched.
    GoalCounter::Report(shelf, kStacks, kStacksLabel);
    aim(next);
}

// The goal is shown even when no arrow is set, because the next step cannot be triggered while its
// zone is hidden.
void ForkLifter::aim(const Ref<GameObject>& next) {
    if (!next) return;
    if (forkLifterArrow) forkLifterArrow->target = next;
    show(next, true);
}

// Has no coroutine body of its own: it returns the routine made by LevelOutcome::Run, which does
// nothing for the caller until started, as OnTriggerEnter does.
Routine ForkLifter::Complete() {
    return LevelOutcome::Run(LevelOutcome::Of("ForkLifter.Complete"), {dialog_cmplt, sound_GP, {}, nullptr});
}

} // namespace gb
