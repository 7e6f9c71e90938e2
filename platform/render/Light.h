#pragma once
// Light: a directional light shining along its object's forward axis (+Z). The renderer
// uses the first enabled one; it alone casts shadows.
#include "platform/core/Color.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/render/Registered.h"

namespace gb {

class Light : public Component, public Registered<Light> {
    GB_COMPONENT(Light, Component)
public:
    Light() : Registered(this) {}

    Color color{1.0f, 0.96f, 0.88f, 1.0f};
    float intensity = 1.0f;
    bool shadows = true;
    float shadowStrength = 0.8f;   // 0 no darkening, 1 black shadows

    glm::vec3 direction() const;   // world space, where the light travels
    // The first enabled light on an active object, or null.
    static Light* Main();
};

} // namespace gb
