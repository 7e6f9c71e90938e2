#pragma once
// ForkLifter: on the fork lifter of level 10, whose trigger volume touches six zones told
// apart by name: "0", "1", "2" the box stacks, "3", "4", "5" the shelf spots. Each touch
// hides the zone and does its step of the table (pick up, drop, re-aim the arrow at the
// next goal and show it); the third drop runs the fork lifter's level-success sequence.
// Only the scene enforces the order: the next zone is shown only by the step before.
#include "platform/core/Routine.h"
#include "platform/reflect/TypeRegistry.h"

namespace gb {

class LookAt;

class ForkLifter : public Component {
    GB_COMPONENT(ForkLifter, Component)
public:
    static constexpr int kStacks = 3;   // shelves to stock, on the HUD's count
    static constexpr const char* kStacksLabel = "SHELVES STOCKED";

    Ref<GameObject> dialog_cmplt;      // level-complete panel
    Ref<GameObject> sound_GP;          // gameplay sound object, hidden at completion
    Ref<GameObject> forkLifterBoxes;   // the stack carried on the forks
    Ref<LookAt> forkLifterArrow;       // guidance arrow
    Ref<GameObject> destinationOne;    // the goals shown in turn, one after each step
    Ref<GameObject> destinationTwo;
    Ref<GameObject> destinationThree;
    Ref<GameObject> destinationFour;
    Ref<GameObject> destinationFive;
    Ref<GameObject> pickBoxesOne;      // stacks waiting at the pick-up points
    Ref<GameObject> pickBoxesTwo;
    Ref<GameObject> pickBoxesThree;
    Ref<GameObject> placedBoxesOne;    // stacks shown standing on the shelves
    Ref<GameObject> placedBoxesTwo;
    Ref<GameObject> placedBoxesThree;

    void Start() override;
    void OnTriggerEnter(Collider* other) override;
    Routine Complete();

private:
    void pickUp(const Ref<GameObject>& stack, const Ref<GameObject>& next);
    // `shelf`: the stacks standing on shelves after this drop.
    void drop(const Ref<GameObject>& placed, const Ref<GameObject>& next, int shelf);
    void aim(const Ref<GameObject>& next);
};

} // namespace gb
