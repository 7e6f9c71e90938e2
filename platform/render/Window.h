#pragma once
// Window: the SDL window with its OpenGL 3.3 core context (GLES 3 on Android), resizable,
// high-DPI aware, with vsync where the driver allows it.
#include <glm/glm.hpp>

#include <memory>
#include <string>

struct SDL_Window;

namespace gb {

struct DisplayMode;

struct WindowOptions {
    std::string title = "Groundbreak";
    int width = 1280;    // window units
    int height = 720;
    bool vsync = true;
};

class Window {
public:
    // Null when no window can be had, with the reason in words for the player: no display
    // (SDL fell back to a driver without one), or no OpenGL of the version asked for.
    static std::unique_ptr<Window> Open(const WindowOptions& options, std::string& error);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    SDL_Window* sdl() const { return window_; }
    void* glContext() const { return context_; }
    glm::ivec2 drawableSize() const;            // pixels
    glm::ivec2 windowSize() const;              // window units (points on high-DPI screens)
    bool fullscreen() const;
    // Fullscreen on the desktop's mode, or a window of the mode's size; vsync where the driver allows.
    void Apply(const DisplayMode& mode);
    void Swap();
    const std::string& description() const { return description_; }   // GL version and renderer

private:
    Window() = default;
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    std::string description_;
};

} // namespace gb
