#pragma once
// LayerCollisions: a scene's rule for the layer collision matrix: when it wakes, `layer`
// meets only the layers in `collidesWith` (itself included only when listed). Layers are
// named and defined on first use, as objects in scene files name them.
#include "platform/reflect/TypeRegistry.h"

#include <string>
#include <vector>

namespace gb {

class LayerCollisions : public Component {
    GB_COMPONENT(LayerCollisions, Component)
public:
    std::string layer;
    std::vector<std::string> collidesWith;

    void Awake() override;
};

} // namespace gb
