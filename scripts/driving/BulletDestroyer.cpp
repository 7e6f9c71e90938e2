/*
 * Times a bullet's removal and handles what it strikes. Awake fetches the explosion template and
 * the sound manager, and the collision handler tests both before use, so a barrel is still hidden
 * when either is absent.
 */
#include "scripts/driving/BulletDestroyer.h"

#include "platform/core/Log.h"
#include "platform/physics/Collider.h"
#include "scripts/GameKeys.h"
#include "scripts/driving/SoundManager.h"

namespace gb {

GB_DEFINE_COMPONENT(BulletDestroyer)

void BulletDestroyer::describe(TypeInfo<BulletDestroyer>&) {}

void BulletDestroyer::Awake() {
    Explosion = Resources::Load(keys::resource::Explosion);
    if (GameObject* manager = GameObject::Find(keys::name::SoundManager)) sound = manager->GetComponent<SoundManager>();
}

void BulletDestroyer::Update() {
    // Update runs every frame; the flag lets it schedule the timed removal just once.
    if (removalScheduled_) return;
    removalScheduled_ = true;
    Destroy(gameObject(), kLifetime);
}

void BulletDestroyer::OnCollisionEnter(const Collision& c) {
    GameObject* other = c.gameObject;
    if (!other) return;
    Log::Debug("bullet hit with : " + other->tag);
    if (other->CompareTag(keys::tag::Drum)) {
        if (sound) sound->BlastSoundPlay();
        other->SetActive(false);
        Transform* barrel = other->transform();
        if (Explosion) instantiatedExplosion = Instantiate(Explosion, barrel->position(), barrel->rotation());
    }
    // Whatever was struck, the bullet goes now, ahead of its timer.
    Destroy(gameObject());
}

} // namespace gb
