#pragma once
// BulletDestroyer: a bullet's life. Removed 1 s after its first frame, or on its first
// contact; a barrel ("Drum") it strikes is hidden and blows up ("Exploson2").
#include "platform/io/Resources.h"
#include "platform/reflect/TypeRegistry.h"

namespace gb {

class SoundManager;

class BulletDestroyer : public Component {
    GB_COMPONENT(BulletDestroyer, Component)
public:
    static constexpr float kLifetime = 1.0f;   // seconds after the first frame

    void Awake() override;
    void Update() override;
    void OnCollisionEnter(const Collision& c) override;

private:
    Ref<GameObject> instantiatedExplosion;
    Template Explosion;
    Ref<SoundManager> sound;
    bool removalScheduled_ = false;
};

} // namespace gb
