#pragma once
// Presenter: everything drawn into the window each frame, in order: the scene's cameras
// (Renderer), the HUD canvases and the camera fade (Hud), the developer overlay, all but
// the scene through one Dear ImGui pass. Also takes screenshots of what it drew.
#include "platform/render/DevOverlay.h"
#include "platform/render/Hud.h"
#include "platform/render/Renderer.h"

#include <memory>
#include <string>

union SDL_Event;
struct ImGuiContext;

namespace gb {

class Window;

class Presenter {
public:
    explicit Presenter(Window& window);
    ~Presenter();
    Presenter(const Presenter&) = delete;
    Presenter& operator=(const Presenter&) = delete;

    bool Init(std::string& error);
    // Gives the overlay its input; true when the game should not see the event.
    bool ProcessEvent(const SDL_Event& e);
    // Draws a frame into the window's back buffer (the caller swaps).
    void DrawFrame();
    // Writes the back buffer as a PNG; false with the reason.
    bool Screenshot(const std::string& file, std::string& error) const;

    DevOverlay& overlay() { return overlay_; }
    const RenderStats& lastStats() const { return lastStats_; }

private:
    Window& window_;
    Renderer renderer_;
    Hud hud_;
    DevOverlay overlay_;
    ImGuiContext* imgui_ = nullptr;
    bool backendsUp_ = false;
    RenderStats lastStats_;
};

} // namespace gb
