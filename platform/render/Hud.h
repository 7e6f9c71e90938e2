#pragma once
// Hud: the UI canvases drawn with Dear ImGui's draw lists and font atlas, then the camera
// fade over everything. Images are textured quads (rotated and scaled with their
// RectTransform), filled images show their part (a radial fill is a fan from the centre),
// texts draw each laid-out piece where TextLayout measured it.
//
// Dear ImGui serves here because the HUD needs what it already has: a batched 2D
// triangle list with per-command textures and clip rectangles, a font atlas built from
// DejaVu Sans, and an OpenGL 3 backend, which the developer overlay needs anyway; the
// HUD and the overlay then go to the GPU in one pass.
#include <functional>
#include <string>
#include <vector>

struct ImDrawList;

namespace gb {

class Canvas;
class Graphic;

class Hud {
public:
    using TextureFor = std::function<void*(const std::string& name)>;   // a sprite's ImTextureID
    explicit Hud(TextureFor textures) : textures_(std::move(textures)) {}

    // Screen pixels (origin bottom left) map to draw-list points through `pixelsPerPoint`.
    void Draw(ImDrawList& list, float pixelsPerPointX, float pixelsPerPointY);

private:
    TextureFor textures_;
    std::vector<Canvas*> canvases_;    // kept, as are one canvas's graphics, so that a frame allocates nothing
    std::vector<Graphic*> graphics_;
};

} // namespace gb
