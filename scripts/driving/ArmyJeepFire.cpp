/*
 * Fires the jeep's gun from a HUD button once the game has started. A click lights the muzzle
 * flash and plays the sound at once, while three separate coroutines time the flash, the button's
 * sprite and the bullet. Start must have loaded the bullet, or the click gives its effects without
 * a shot.
 */
#include "scripts/driving/ArmyJeepFire.h"

#include "platform/physics/Rigidbody.h"
#include "platform/ui/Image.h"
#include "scripts/GameKeys.h"
#include "scripts/driving/SoundManager.h"
#include "scripts/state/Constants.h"

namespace gb {

GB_DEFINE_COMPONENT(ArmyJeepFire)

void ArmyJeepFire::describe(TypeInfo<ArmyJeepFire>& t) {
    t.field("spark", &ArmyJeepFire::spark, "muzzle flash");
    t.field("fireBtn", &ArmyJeepFire::fireBtn, "HUD fire button");
    t.field("bulletFirePosition", &ArmyJeepFire::bulletFirePosition, "muzzle point");
    t.field("fireSprite", &ArmyJeepFire::fireSprite, "button sprite");
    t.field("firePressed", &ArmyJeepFire::firePressed, "pressed button sprite");
    t.field("sound", &ArmyJeepFire::sound);
    t.method("FireBtnClick", &ArmyJeepFire::FireBtnClick);
}

void ArmyJeepFire::Start() { bullet = Resources::Load(keys::resource::Bullet); }

void ArmyJeepFire::FireBtnClick() {
    if (!Constants::gameStart) return;
    if (spark) spark->SetActive(true);
    StartCoroutine(hideSpark());
    StartCoroutine(pressButton());
    if (sound) sound->FireSound();
    StartCoroutine(fireBullet());
}

Routine ArmyJeepFire::hideSpark() {
    co_await WaitSeconds(0.09f);
    if (spark) spark->SetActive(false);
}

void ArmyJeepFire::setButtonSprite(const std::string& sprite) {
    if (!fireBtn) return;
    if (auto* image = fireBtn->GetComponent<Image>()) image->sprite = sprite;
}

Routine ArmyJeepFire::pressButton() {
    setButtonSprite(firePressed);
    co_await WaitSeconds(0.1f);
    setButtonSprite(fireSprite);
}

// The bullet appears 0.05 s after the click, while that click's flash is still lit until 0.09 s.
// The muzzle is read after the wait, so the shot leaves from where the jeep points by then.
Routine ArmyJeepFire::fireBullet() {
    co_await WaitSeconds(0.05f);
    if (!bullet || !bulletFirePosition) co_return;
    Transform* muzzle = bulletFirePosition->transform();
    instantiatedBullet = Instantiate(bullet, muzzle->position(), muzzle->rotation());
    if (!instantiatedBullet) co_return;
    // Sets the velocity outright, so the jeep's own speed is not added.
    if (auto* body = instantiatedBullet->GetComponent<Rigidbody>()) body->setVelocity(muzzle->forward() * kBulletSpeed);
}

} // namespace gb
