#pragma once
// Longcraneworking: drives one crane's joints each frame while a crane lever is held: the
// upper structure swings (10 deg/s, no limit), the boom raises and lowers (10 deg/s within
// its limits), the telescopic section or trolley slides (1 m/s within its limits); and it
// shows the crane's tool panel while the crane is the active vehicle.
#include "platform/reflect/TypeRegistry.h"

namespace gb {

class SoundManager;

class Longcraneworking : public Component {
    GB_COMPONENT(Longcraneworking, Component)
public:
    static constexpr float kSwingRate = 10.0f;              // deg/s
    static constexpr float kBoomRate = 10.0f;               // deg/s
    static constexpr double kBoomLowest = -0.009537593;     // local rotation x, boom down
    static constexpr double kBoomHighest = -0.2754253;      // local rotation x, boom up
    static constexpr float kTelescopeShortest = 9.646837f;  // local z
    static constexpr float kTelescopeLongest = 12.48f;      // local z
    static constexpr float kTelescopeYaw = 359.82f;         // deg about Y, forced while sliding

    Ref<GameObject> CraneUperPart;       // swings about local Y; tagged "Maincar" on the tower crane
    Ref<GameObject> CraneUperBar;        // the boom joint, about local X
    Ref<GameObject> craneextendedbaar;   // the telescopic section or trolley, along local Z
    Ref<GameObject> CraneController;     // the crane tool panel
    Ref<SoundManager> sound1;            // not used by the driver

    void Update() override;

private:
    bool panelGate();
    void swing(float dt);
    void raise(float dt);
    void extend(float dt);
};

} // namespace gb
