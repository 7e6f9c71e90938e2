#pragma once
// Fonts: DejaVu Sans, regular and bold, baked once into one atlas that the HUD, the
// developer overlay and text textures share. Usable headless (the atlas is built on the
// CPU); the renderer uploads it. Without the font file, Dear ImGui's built-in font serves,
// after one warning.
#include <glm/glm.hpp>
#include <string_view>

struct ImFontAtlas;
struct ImFont;

namespace gb::Fonts {

constexpr float kBakedSize = 48.0f;     // pixels; HUD text of other sizes scales from it
constexpr float kOverlaySize = 15.0f;   // pixels, developer overlay

ImFontAtlas& Atlas();
ImFont* Regular();
ImFont* Bold();
ImFont* Overlay();

// Width and height in pixels of one line of text at a size in pixels.
glm::vec2 MeasureText(std::string_view utf8, float size, bool bold = false);

} // namespace gb::Fonts
