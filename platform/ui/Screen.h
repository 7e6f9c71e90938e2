#pragma once
// Screen: the size of the drawing surface in pixels. The window sets it as it opens and
// resizes; headless runs take it from --width and --height (1280 × 720 by default).
namespace gb {

struct Screen {
    static inline int width = 1280;
    static inline int height = 720;
    static inline float dpi = 96.0f;
    // A strip at the bottom kept clear for a banner, in pixels of a 1280 x 720 layout scaled
    // to the screen as a canvas scales it; canvases that keep the safe area lay out above it.
    static inline float reservedBottom = 0.0f;

    static void SetSize(int w, int h) { width = w; height = h; }
    static void Reset() { width = 1280; height = 720; dpi = 96.0f; reservedBottom = 0.0f; }
};

} // namespace gb
