#pragma once
// plowTruckWorking: on the plow truck, the ice-clearing task. Every piece of the ice field
// (the children of `plowice`, each a trigger tagged "plowice") that the truck enters is
// hidden and counted; once every child has been counted the field is cleared: the spray
// stops, the ice heaps and the spot of "plowingparking" show. Entering a "park" trigger
// after that hands the task on: to "loader" when "LevelNo" is 4 or 8, to "Dumper"
// otherwise. The spray shows while the first wheel turns faster than 0.5 rpm after the
// first piece. Hidden pieces stay children of the field.
#include "platform/reflect/TypeRegistry.h"

namespace gb {

class CarController;
class VehicleManager;

class plowTruckWorking : public Component {
    GB_COMPONENT(plowTruckWorking, Component)
public:
    static constexpr float kSprayRpm = 0.5f;
    static constexpr const char* kCountTitle = "SLABS CLEARED";

    Ref<GameObject> plowice;          // the ice field; its children are the pieces
    Ref<GameObject> Mainparking;      // "MainParking", found when the scene starts
    Ref<GameObject> plowpartciles;    // the blade's spray
    Ref<CarController> carscript;     // the truck's controller; its first wheel is read
    Ref<GameObject> icedheri1, icedheri2;   // ice heaps shown when the field is cleared
    Ref<VehicleManager> vehicle;

    void Start() override;
    void Update() override;
    void OnTriggerEnter(Collider* other) override;

    int Counted() const { return counter; }
    bool Cleared() const { return plowingdone; }

private:
    void clearField();
    void handOver();
    bool firstWheelTurning() const;

    int counter = 0;
    bool done = false;
    bool plowingdone = false;
    bool handedOver = false;
    Ref<GameObject> plowparking;      // "plowingparking" (may be absent)
    Ref<GameObject> dumperparking;    // "dumperparking"
};

} // namespace gb
