/*
 * Layer names become indices on waking, and one layer's row of the matrix shared by all worlds is
 * rewritten from them.
 */
#include "platform/physics/LayerCollisions.h"

#include "platform/core/Layers.h"
#include "platform/physics/Physics.h"

#include <algorithm>

namespace gb {

GB_DEFINE_COMPONENT(LayerCollisions)

void LayerCollisions::describe(TypeInfo<LayerCollisions>& t) {
    t.field("layer", &LayerCollisions::layer, "layer name");
    t.field("collidesWith", &LayerCollisions::collidesWith, "layer names it meets; all others are ignored");
}

void LayerCollisions::Awake() {
    const int self = Layers::Define(layer);
    if (self < 0) return;
    std::vector<int> meets;
    for (const std::string& name : collidesWith)
        if (int l = Layers::Define(name); l >= 0) meets.push_back(l);
    // Every layer is set one way or the other, so a listed layer that was ignored earlier collides
    // again.
    for (int other = 0; other < Layers::kCount; ++other)
        Physics::IgnoreLayerCollision(self, other, std::find(meets.begin(), meets.end(), other) == meets.end());
}

} // namespace gb
