#pragma once
// ArmyJeepFire: the jeep's gun. Each press of the HUD fire button, while the game runs,
// flashes the muzzle, swaps the button's image for a moment, plays the shot and 0.05 s
// later fires one bullet ("Bulletttt") along the muzzle's forward axis. No auto-fire.
#include "platform/io/Resources.h"
#include "platform/reflect/TypeRegistry.h"

#include <string>

namespace gb {

class SoundManager;

class ArmyJeepFire : public Component {
    GB_COMPONENT(ArmyJeepFire, Component)
public:
    Ref<GameObject> spark;                 // muzzle flash
    Ref<GameObject> fireBtn;               // the HUD fire button; its Image is swapped
    Ref<GameObject> bulletFirePosition;    // muzzle point: position, rotation, forward
    std::string fireSprite;                // the button's normal image
    std::string firePressed;               // and pressed
    Ref<SoundManager> sound;

    static constexpr float kBulletSpeed = 100.0f;   // m/s

    void Start() override;
    void FireBtnClick();

    GameObject* lastBullet() const { return instantiatedBullet.get(); }

private:
    Routine hideSpark();
    Routine pressButton();
    Routine fireBullet();
    void setButtonSprite(const std::string& sprite);

    Ref<GameObject> instantiatedBullet;
    Template bullet;
};

} // namespace gb
