#pragma once
// CheckDropedIce: on the dumper's root. Counts each load striking it (tags "DropedIce",
// "dropstone") once, by untagging it. Entering a "park" trigger while the dumper is the
// active vehicle hands the level back to the excavator, once a scene run: the dumper's
// parking spot hides, "MainParking"'s shows, and the excavator is shown again (a hidden
// excavator could never reach "destination"); untagged, the dumper's panel hides. With the scene's
// ScoopWorking::ExcavatorParked set, a "park" entry completes the level instead, once.
#include "platform/reflect/TypeRegistry.h"

namespace gb {

class GameCompleteScript;
class ScoopWorking;
class VehicleManager;

class CheckDropedIce : public Component {
    GB_COMPONENT(CheckDropedIce, Component)
public:
    int counter = 0;
    Ref<VehicleManager> vehicle;
    Ref<ScoopWorking> scoopparkingcheck;
    Ref<GameCompleteScript> gamecond;

    void Start() override;
    void OnCollisionEnter(const Collision& c) override;
    void OnTriggerEnter(Collider* other) override;

private:
    void handBack();
    void count(GameObject* load, const char* tag);

    Ref<GameObject> dumperparking1, dumperparking2, mainparking;
    bool completed = false;
    bool handedBack = false;
};

} // namespace gb
