/*
 * Paints one image from arithmetic: mark turns a coordinate into a colour, and Define hands that
 * function to the texture library under a name.
 */
#include "scripts/driving/GameTextures.h"

#include "platform/render/ProceduralTextures.h"

#include <glm/glm.hpp>

#include <algorithm>
#include <cmath>

namespace gb::GameTextures {
namespace {

constexpr float kTexels = 256.0f;   // across the painted image

glm::vec4 mark(float u, float v) {
    const glm::vec2 p = glm::vec2(u, v) - 0.5f;
    const float r = glm::length(p);
    const bool ring = std::abs(r - 0.42f) < 0.045f;
    // The half-width shrinks upward: (0.22 + 0.1) * 0.85 = 0.272 at the base, close to the ground
    // line's 0.27, and 0 at the tip.
    const bool peak = p.y > -0.1f && p.y < 0.22f && std::abs(p.x) < (0.22f - p.y) * 0.85f;
    const bool ground = p.y > -0.2f && p.y < -0.14f && std::abs(p.x) < 0.27f;
    // The badge's rim covers a texel in part.
    const float a = std::clamp(0.5f - (r - 0.48f) * kTexels, 0.0f, 1.0f);
    return ring || peak || ground ? glm::vec4{0.86f, 0.56f, 0.03f, a} : glm::vec4{0.012f, 0.033f, 0.095f, a};
}

} // namespace

void Define() { ProceduralTextures::Define("mark", mark, false); }

} // namespace gb::GameTextures
