#pragma once
// TextureScroll: slides the texture of its object's first material at a steady speed, for
// water that moves and belts that run. Scaled time: a paused game holds it still.
//
//   { "type": "TextureScroll", "speed": [0.02, 0.05] }
#include "platform/reflect/TypeRegistry.h"

#include <glm/glm.hpp>

namespace gb {

class MeshRenderer;

class TextureScroll : public Component {
    GB_COMPONENT(TextureScroll, Component)
public:
    glm::vec2 speed{0.0f, 0.05f};   // texture widths per second

    void Awake() override;
    void Update() override;

private:
    Ref<MeshRenderer> renderer_;
    glm::vec2 start_{0.0f};
};

} // namespace gb
