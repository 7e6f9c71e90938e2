#pragma once
// ProceduralTextures: images made by code from their names (the repository holds
// no image files). Surface patterns are light, so a material's colour tints them.
//
//   "checker" "grid" "noise" "stripes" "hazard" "road" "paint" "brick" "wood" "concrete"
//   "sand" "grass" "dirt" "chain" "metal" "water" "white"     surfaces, 256 x 256, tiling
//   "circle" "ring" "rounded" "arrow" "wheel" "triangle"        UI shapes, white on clear
//   "text:Words"                                                dark text on white
// The game adds images of its own by name (Define).
#include <glm/vec4.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace gb {

struct Bitmap {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;   // rows from the top, 4 bytes a texel
};

namespace ProceduralTextures {

bool Known(std::string_view name);
// Surfaces repeat across texture coordinates beyond 0..1; shapes and texts do not.
bool Tiles(std::string_view name);
// The image of that name, or nothing and the reason in error.
std::optional<Bitmap> Generate(std::string_view name, std::string* error = nullptr);
std::vector<std::string> Names();   // without "text:"

// shade(u, v) gives linear RGBA in 0..1 at texture coordinates 0..1 (v = 1 at the top),
// painted at 256 x 256; defining a name again replaces it.
using TexelShader = glm::vec4 (*)(float u, float v);
void Define(std::string name, TexelShader shade, bool tiles);

} // namespace ProceduralTextures
} // namespace gb
