#pragma once
// Display: what the game asks of its window (fullscreen, size, vsync, the 3D view's resolution). The windowed loop
// applies a new request before its next frame; headless, the request is only kept.
//
//   DisplayMode m = Display::requested;
//   m.fullscreen = true;
//   Display::Request(m);
namespace gb {

struct DisplayMode {
    bool fullscreen = false;
    int width = 1280;    // window units, while not fullscreen
    int height = 720;
    bool vsync = true;
    float viewScale = 1.0f;   // the 3D view's resolution per side against the window's (0.25..1); the HUD stays full

    bool operator==(const DisplayMode&) const = default;
};

struct Display {
    static inline DisplayMode requested{};
    static inline int requests = 0;   // counts requests, so the window sees each new one
    // The screen's usable area (without the desktop's panels) once a window knows it; 0: unknown.
    static inline int usableWidth = 0, usableHeight = 0;

    static bool Fits(int width, int height) {
        return usableWidth <= 0 || (width <= usableWidth && height <= usableHeight);
    }

    static void Request(const DisplayMode& mode) {
        requested = mode;
        ++requests;
    }
    static void Reset() {
        requested = {};
        requests = 0;
        usableWidth = usableHeight = 0;
    }
};

} // namespace gb
