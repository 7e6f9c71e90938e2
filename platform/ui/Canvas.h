#pragma once
// Canvas: the root of a screen-overlay UI, scaled from a reference resolution to the
// screen. The scale blends the width and height ratios in log space by
// matchWidthOrHeight (0 follows the width, 1 the height, 0.5 the geometric mean), as
// common engines' canvas scalers do; or, with `expand`, follows the smaller of the two ratios,
// so the whole reference layout fits any screen and a wider or taller one only adds room
// between its edges. The canvas's own rectangle covers the screen, less the
// strip at the bottom that Screen::reservedBottom keeps clear for a banner (unless the canvas
// ignores the safe area, as the banner's own canvas does).
// Draw order: canvases by sortingOrder (then the active scene before the survivors'
// scene, then hierarchy order); inside one, hierarchy order, later siblings on top.
#include "platform/reflect/TypeRegistry.h"

#include <glm/glm.hpp>
#include <vector>

namespace gb {

class Graphic;

class Canvas : public Component {
    GB_COMPONENT(Canvas, Component)
public:
    int sortingOrder = 0;                           // higher draws on top
    glm::vec2 referenceResolution{1280.0f, 720.0f};
    float matchWidthOrHeight = 0.5f;                // 0 width, 1 height
    bool expand = false;                            // the smaller ratio, in place of the blend
    bool safeArea = true;                           // lay out above the reserved strip

    float scaleFactor() const;                      // screen pixels per reference pixel
    // Pixels at the bottom of the screen that safe-area canvases keep clear.
    static float ReservedPixels();
    bool isRootCanvas() const;                      // no canvas above it
    // Active, enabled graphics under this canvas in draw order (bottom first).
    std::vector<Graphic*> GraphicsInDrawOrder() const;
    void GraphicsInDrawOrder(std::vector<Graphic*>& out) const;   // the same into `out`, which keeps its memory
    // Active, enabled root canvases of the running scenes in draw order (bottom first).
    static std::vector<Canvas*> RootCanvasesInDrawOrder();
    static void RootCanvasesInDrawOrder(std::vector<Canvas*>& out);   // into a kept list

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class RectTransform;
    void driveRoot();   // places and scales the canvas's own transform over the screen
};

} // namespace gb
