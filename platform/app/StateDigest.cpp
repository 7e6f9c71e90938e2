/*
 * Folds bytes into a running 64-bit hash and walks a scene to fold in the state its objects ended
 * with. Order counts: changing what addScene adds, or in which sequence, makes digests from before
 * and after incomparable.
 */
#include "platform/app/StateDigest.h"

#include "platform/core/Layers.h"
#include "platform/core/Scene.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/RectTransform.h"

#include <cstdio>

namespace gb {

void StateDigest::add(const void* data, std::size_t size) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < size; ++i) {
        // The xor comes before the multiply, and the unsigned product wraps at 64 bits by design.
        hash_ ^= bytes[i];
        hash_ *= 1099511628211ull;
    }
}

void StateDigest::addScene(const Scene& scene) {
    scene.ForEachObject([this](GameObject* g) {
        if (g->GetComponent<RectTransform>() || g->layer() == Layers::kTransparentFX) return;
        add(g->activeSelf());
        const Transform* t = g->transform();
        add(t->localPosition());
        add(t->localRotation());
        add(t->localScale());
        if (const Rigidbody* body = g->GetComponent<Rigidbody>()) {
            add(body->velocity());
            add(body->angularVelocity());
        }
    });
}

std::string StateDigest::hex() const {
    // Sixteen digits and the closing zero. Padding keeps the width fixed: 255 gives
    // 00000000000000ff.
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash_));
    return text;
}

} // namespace gb
