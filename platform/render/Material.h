#pragma once
// Material: how a surface is shaded. A value type: each renderer holds its own, one per
// submesh, so changing one object's material never changes another's.
//
//   { "color": "#c8a040", "texture": "checker", "mainTextureOffset": [0, 0.5] }
#include "platform/core/Color.h"
#include "platform/reflect/FieldCodec.h"

#include <glm/glm.hpp>
#include <string>

namespace gb {

struct Material {
    std::string name;
    Color color = Color::white();            // alpha < 1 draws blended, after the opaque pass
    std::string texture;                     // procedural texture by name (see TextureLibrary); empty: none
    glm::vec2 mainTextureOffset{0.0f};       // added to texture coordinates, in texture widths
    glm::vec2 mainTextureScale{1.0f};        // tiling
    Color emission = Color::black();         // added light, for lamps and markers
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
