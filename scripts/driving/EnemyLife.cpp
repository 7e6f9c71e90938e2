/*
 * Turns a bullet collision into a drained life bar and then an explosion. OnCollisionEnter only
 * sets flags; Update does the draining, one step a frame, and needs the bar to be set.
 */
#include "scripts/driving/EnemyLife.h"

#include "platform/core/Log.h"
#include "platform/physics/Collider.h"
#include "scripts/GameKeys.h"
#include "scripts/driving/SoundManager.h"

namespace gb {

GB_DEFINE_COMPONENT(EnemyLife)

void EnemyLife::describe(TypeInfo<EnemyLife>& t) {
    t.field("enemylife", &EnemyLife::enemylife, "life bar; depth scale, multiple of 0.25");
    t.field("sound", &EnemyLife::sound);
}

void EnemyLife::Start() {
    Explosion = Resources::Load(keys::resource::Explosion);
    bullethit = false;
}

void EnemyLife::OnCollisionEnter(const Collision& c) {
    if (!c.gameObject) return;
    Log::Debug("bullet hit with : " + c.gameObject->tag);
    if (!c.gameObject->CompareTag(keys::tag::Bullet) || done) return;
    bullethit = true;
    done = true;
}

void EnemyLife::Update() {
    if (!bullethit || !enemylife) return;
    Transform* bar = enemylife->transform();
    glm::vec3 s = bar->localScale();
    s.z -= kDrainPerFrame;
    bar->setLocalScale(s);
    // The exact test works because multiples of 0.25 have no rounding error: 1.0 reaches 0 on the
    // fourth frame. A bar starting at 0.9 would step over 0 and never end.
    if (s.z != 0.0f) return;
    if (sound) sound->BlastSoundPlay();
    if (Explosion) instantiatedExplosion = Instantiate(Explosion, transform()->position(), transform()->rotation());
    gameObject()->SetActive(false);
}

} // namespace gb
