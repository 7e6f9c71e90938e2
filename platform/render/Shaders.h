#pragma once
// The renderer's GLSL sources, valid as GLSL 3.30 core and GLSL ES 3.00 once
// GlslPrelude() is in front.
namespace gb::Shaders {

// Instance attributes shared by the lit and the shadow programs.
constexpr int kModel = 3;        // 3..6, the model matrix's columns
constexpr int kNormal = 7;       // 7..9, the normal matrix's columns
constexpr int kColor = 10;
constexpr int kUvTransform = 11; // offset xy, scale zw
constexpr int kEmission = 12;    // rgb, w: flags (1 unlit, 2 receives shadows, 4 x roughness 0..15, 64 x metal 0..15)

extern const char* const kLitVertex;
extern const char* const kLitFragment;
extern const char* const kShadowVertex;
extern const char* const kShadowFragment;
extern const char* const kSkyVertex;
extern const char* const kSkyFragment;
extern const char* const kParticleVertex;
extern const char* const kParticleFragment;
extern const char* const kLineVertex;
extern const char* const kLineFragment;

} // namespace gb::Shaders
