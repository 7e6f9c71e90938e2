#pragma once
// Spinner: turns its object about a local axis.
#include "platform/reflect/TypeRegistry.h"

#include <glm/glm.hpp>

namespace gb {

class Spinner : public Component {
    GB_COMPONENT(Spinner, Component)
public:
    glm::vec3 axis{0, 1, 0};
    float speed = 90.0f;   // degrees per second

    void Update() override;
    void Reverse() { speed = -speed; }
};

} // namespace gb
