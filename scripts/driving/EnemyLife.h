#pragma once
// EnemyLife: an enemy of the combat level. The first bullet that hits it runs its life bar
// down by 0.25 a frame; when the bar's depth reaches exactly 0 it blows up and is hidden.
// The bar must start at a whole multiple of 0.25.
#include "platform/io/Resources.h"
#include "platform/reflect/TypeRegistry.h"

namespace gb {

class SoundManager;

class EnemyLife : public Component {
    GB_COMPONENT(EnemyLife, Component)
public:
    Ref<GameObject> enemylife;   // life bar; its local depth scale (z) is the life left
    Ref<SoundManager> sound;

    static constexpr float kDrainPerFrame = 0.25f;

    void Start() override;
    void Update() override;
    void OnCollisionEnter(const Collision& c) override;

    bool hit() const { return bullethit; }

private:
    Ref<GameObject> instantiatedExplosion;
    Template Explosion;
    bool bullethit = false;
    bool done = false;
};

} // namespace gb
