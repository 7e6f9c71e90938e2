/*
 * Describes the light's fields for reflection, with ranges for two of them, and picks the light to
 * use: the first in All() that is neither destroyed nor inactive.
 */
#include "platform/render/Light.h"

namespace gb {

GB_DEFINE_COMPONENT(Light)

void Light::describe(TypeInfo<Light>& t) {
    t.field("color", &Light::color);
    t.field("intensity", &Light::intensity, "multiplier").range(0, 100);
    t.field("shadows", &Light::shadows);
    t.field("shadowStrength", &Light::shadowStrength).range(0, 1);
}

glm::vec3 Light::direction() const { return transform()->forward(); }

Light* Light::Main() {
    for (Light* l : All())
        if (!l->destroyed() && l->isActiveAndEnabled()) return l;
    return nullptr;
}

} // namespace gb
