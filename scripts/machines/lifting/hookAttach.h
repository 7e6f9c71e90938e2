#pragma once
// hookAttach: on the crane hook's trigger. On a crane level, whatever enters takes the next
// load on the hook: the load model shows hanging, the pick-up is counted, further pick-ups
// wait until the delivery zone has placed it, and this load's spot is shown (on level 4 the
// guidance arrow turns to it). The scene's layers decide what may enter: only loads.
#include "platform/reflect/TypeRegistry.h"

namespace gb {

class Collider;

class hookAttach : public Component {
    GB_COMPONENT(hookAttach, Component)
public:
    static inline int count = 0;        // loads picked up on this level so far
    static inline bool once = false;    // a load hangs from the hook

    Ref<GameObject> roof1;              // level 4: the pillar shown on the hook
    Ref<GameObject> roof2;              // level 4: hidden at every pick-up
    Ref<GameObject> towerRoofOne;       // level 9: the roof section shown on the hook
    Ref<GameObject> towerRoofTwo;       // not used
    Ref<GameObject> towerCounterOne;    // level 7: the shelf shown on the hook
    Ref<GameObject> blocks1, blocks2;   // level 8: hidden / shown at every contact
    Ref<GameObject> parkingOne, parkingTwo, parkingThree;
    Ref<GameObject> parkingOneLevelSeven, parkingTwoLevelSeven, parkingThreeLevelSeven;
    Ref<GameObject> parkingOneLevelNine, parkingTwoLevelNine, parkingThreeLevelNine;

    static constexpr int kLoads = 3;    // loads of a crane level

    void Start() override;
    void Update() override;
    void OnTriggerEnter(Collider* other) override;
    // Takes this level's next load, as a touch of the eye does.
    void Take();

    static void ResetStatics();
    // What this level's count counts, as the HUD labels it.
    static const char* Counted();

private:
    // This level's load model on the hook, where this hook serves the level.
    GameObject* hanging() const;
    void pickUp(GameObject* load, GameObject* one, GameObject* two, GameObject* three, bool aimArrow);
};

} // namespace gb
