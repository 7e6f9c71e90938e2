#pragma once
// Material: how a surface is shaded. A value type: each renderer holds its own, one per
// submesh, so changing one object's material never changes another's.
//
//   { "color": "#c8a040", "texture": "checker", "mainTextureOffset": [0, 0.5] }
//   { "color": "#f0c020", "roughness": 0.35, "metallic": 0 }        glossy paint
//   { "color": "#d0d4d8", "roughness": 0.2, "metallic": 1 }         chrome (a ram's rod)
//   { "color": "#202020", "texture": "hazard" }                     hazard stripes
// Colours are sRGB; light is worked out in linear light and tone mapped.
#include "platform/core/Color.h"
#include "platform/reflect/FieldCodec.h"

#include <glm/glm.hpp>
#include <string>

namespace gb {

struct Material {
    std::string name;
    Color color = Color::white();            // alpha < 1 draws blended, after the opaque pass
    std::string texture;                     // procedural texture by name (see ProceduralTextures); empty: none
    glm::vec2 mainTextureOffset{0.0f};       // added to texture coordinates, in texture widths
    glm::vec2 mainTextureScale{1.0f};        // tiling
    Color emission = Color::black();         // added light, for lamps, indicator lights and markers
    float roughness = 0.7f;                  // 0 mirror-sharp highlight .. 1 no highlight
    float metallic = 0.0f;                   // 1: the highlight takes the colour, the surface no diffuse light
    bool unlit = false;                      // colour and texture only: no light, shadow or fog

    bool transparent() const { return color.a < 0.999f; }
    bool operator==(const Material&) const = default;
};

template <> struct FieldCodec<Material> {
    static const char* kind() { return "material"; }
    static bool read(Material& m, const nlohmann::json& j, LoadContext& ctx);
    static nlohmann::json write(const Material& m, SaveContext& ctx);
};

} // namespace gb
