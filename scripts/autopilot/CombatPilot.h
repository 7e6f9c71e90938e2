#pragma once
// CombatPilot: the combat level. Drives the circuit's centre line lap after lap (picking the
// coins that lie on it) and presses fire whenever an enemy still standing is in line with
// the gun: through the HUD pedals, the steering axis and the fire button's handler, or, with
// Hands::Keys, through the keys alone (arrows, W, Space and F, none changed within 0.1 s).
#include "scripts/autopilot/Pilot.h"
#include "scripts/autopilot/RouteDriver.h"

namespace gb {

class ArmyJeepFire;

class CombatPilot : public Pilot {
public:
    static constexpr float kCruise = 8.0f;        // m/s
    static constexpr float kRange = 90.0f;        // metres a bullet flies in its life, less a margin
    static constexpr float kHalfWidth = 0.55f;    // metres off the gun's line that still hit
    static constexpr double kReload = 0.3;        // seconds between presses

    explicit CombatPilot(RouteDriver::Hands hands = RouteDriver::Hands::Stick) : hands_(hands) {}
    void Drive() override;

private:
    void plan(GameObject* jeep);
    bool enemyInLine() const;
    void fire();

    RouteDriver::Hands hands_;
    Ref<GameObject> jeep_;
    Ref<ArmyJeepFire> gun_;
    std::unique_ptr<RouteDriver> driver_;
    double lastShot_ = -1.0;
    bool fireKeyDown_ = false;
};

} // namespace gb
