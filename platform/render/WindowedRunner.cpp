/*
 * Runs the world in a window until it closes, the step function ends the run, or a limit on frames
 * or seconds is reached. A turn of the loop takes SDL events, applies a pending display request,
 * then steps the world, whose render hook draws and swaps. Loop sends events to the overlay, the
 * window shortcuts and the game's input in that order. The hook and Loop hold references to the
 * presenter and the options, so the hook is removed before the presenter goes. The result is 0, or
 * 1 if start-up or a requested screenshot failed.
 */
#include "platform/render/WindowedRunner.h"

#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/input/SdlInput.h"
#include "platform/render/Display.h"
#include "platform/render/FocusPause.h"
#include "platform/render/Presenter.h"
#include "platform/render/Window.h"
#include "platform/ui/Screen.h"
#include "platform/web/Browser.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>

namespace gb::WindowedRunner {
namespace {

constexpr float kMaxFrameTime = 0.25f;   // seconds; a stall (a drag of the window) counts as this

class Loop {
public:
    // The world, window, presenter and options are kept by reference and must outlive the loop.
    Loop(World& world, Window& window, Presenter& presenter, const Options& o)
        : world_(world), window_(window), presenter_(presenter), options_(o) {}

    // False once the window asks to close.
    bool pollEvents() {
        SDL_Event e;
        // The queue is drained even after a quit: handle stands first in the condition, so it
        // still runs for later events, and one false keeps open false.
        bool open = true;
        while (SDL_PollEvent(&e)) open = handle(e) && open;
        return open;
    }

    void updateScreen() {
        // The size is taken in pixels, not window units, so on a high-DPI screen it can be larger
        // than the window's own size.
        const glm::ivec2 size = window_.drawableSize();
        Screen::SetSize(size.x, size.y);
        float dpi = 0;
        // SDL gives a negative display index on failure, and max turns that into the first
        // display. If no useful DPI comes back, the former value stays.
        if (SDL_GetDisplayDPI(std::max(SDL_GetWindowDisplayIndex(window_.sdl()), 0), &dpi, nullptr, nullptr) == 0 && dpi > 0)
            Screen::dpi = dpi;
    }

    // A new request of the game's settings (or of F11) goes to the window before the frame.
    void applyDisplay() {
        // Requests are told apart by their count, not their contents, so asking again for the same
        // mode still applies it.
        if (Display::requests == appliedRequests_) return;
        appliedRequests_ = Display::requests;
        window_.Apply(Display::requested);
        updateScreen();
    }

private:
    void toggleFullscreen() {
        // Starts from the last requested mode to keep its size and vsync, but flips the window's
        // real state, which may differ from what was requested. The change reaches the window
        // later, in applyDisplay.
        DisplayMode m = Display::requested;
        m.fullscreen = !window_.fullscreen();
        Display::Request(m);
    }

    bool handle(const SDL_Event& e) {
        // The presenter sees the event before anything else does, and its answer decides further
        // down whether the game's input gets it too.
        const bool overlayTakes = presenter_.ProcessEvent(e);
        switch (e.type) {
        case SDL_QUIT: return false;
        case SDL_APP_WILLENTERBACKGROUND: focus(false); break;
        case SDL_APP_DIDENTERFOREGROUND: focus(true); break;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) focus(false);
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) focus(true);
            if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) updateScreen();
            break;
        case SDL_KEYDOWN:
            // Repeats of a held key skip the shortcuts, or holding F11 would flip the window back
            // and forth.
            if (e.key.repeat) break;
            if (e.key.keysym.sym == SDLK_F11) { toggleFullscreen(); return true; }
            if (e.key.keysym.sym == SDLK_F1) { presenter_.overlay().visible = !presenter_.overlay().visible; return true; }
            break;
        default: break;
        }
        if (!overlayTakes && options_.deviceInput) SdlInput::HandleEvent(e, {Screen::width, Screen::height});
        return true;
    }

    void focus(bool focused) {
        // Without device input, as in a scripted run, losing the window's focus must not pause the
        // world.
        if (!options_.deviceInput) return;
        const bool was = focus_.paused();
        focus_.Focus(world_, focused);
        // The callback hears of a change in the paused state, not of each focus event; SDL can
        // report several in a row.
        if (focus_.paused() != was && options_.paused) options_.paused(focus_.paused());
    }

    World& world_;
    Window& window_;
    Presenter& presenter_;
    const Options& options_;
    FocusPause focus_;
    int appliedRequests_ = 0;
};

// A screenshot that was asked for and not written fails the run.
void writeScreenshot(const Presenter& presenter, const std::string& file, bool& written, int& code) {
    std::string error;
    // Set before the attempt, so it means tried rather than succeeded: a failed screenshot is not
    // tried again at the end of the run.
    written = true;
    if (presenter.Screenshot(file, error)) {
        Log::Info("screenshot written to " + file);
        return;
    }
    std::fprintf(stderr, "groundbreak: screenshot failed: %s\n", error.c_str());
    code = 1;
}

} // namespace

int Run(World& world, const Options& o) {
    std::string error;
    WindowOptions wo;
    wo.width = o.width;
    wo.height = o.height;
    auto window = Window::Open(wo, error);
    if (!window) {
        std::fprintf(stderr, "groundbreak: %s\n", error.c_str());
        return 1;
    }
    Log::Info(window->description());
    int code = 0;
    {
        // The presenter lives in this inner block so that it is destroyed while the window and its
        // GL context still exist.
        Presenter presenter(*window);
        if (!presenter.Init(error)) {
            std::fprintf(stderr, "groundbreak: the renderer did not start: %s\n", error.c_str());
            return 1;
        }
        SdlInput::Start();
        Loop loop(world, *window, presenter, o);
        loop.updateScreen();
        int frames = 0;
        bool shotTaken = false;
        bool lastFrame = false;
        // The lambda holds references to locals of this block. The screenshot sits between drawing
        // and swapping, because a swap leaves the back buffer's contents undefined.
        world.onRender = [&] {
            presenter.DrawFrame();
            if (lastFrame && !o.screenshot.empty()) writeScreenshot(presenter, o.screenshot, shotTaken, code);
            window->Swap();
        };
        using Clock = std::chrono::steady_clock;
        // The clock starts after the set-up, so loading time does not count towards the first
        // frame.
        auto last = Clock::now();
        while (loop.pollEvents()) {
            const auto now = Clock::now();
            // After a stall of 2 seconds the world moves on by 0.25, not by the whole gap.
            const float dt = std::min(std::chrono::duration<float>(now - last).count(), kMaxFrameTime);
            last = now;
            loop.applyDisplay();
            // Worked out before the step because the render hook reads it. With a limit of 3 it
            // turns true when 2 frames are done; a negative limit means none.
            lastFrame = o.frames >= 0 && frames + 1 >= o.frames;
            // A limit of 0 leaves before the world is stepped at all, and a screenshot is then
            // drawn after the loop.
            if (o.frames == 0 || !o.step(world, dt)) break;
            // A real F1 never reaches Input (handled above); a scripted one does.
            if (Input::GetKeyDown(Key::F1)) presenter.overlay().visible = !presenter.overlay().visible;
            presenter.overlay().RecordFrame(dt);
            ++frames;
            if (lastFrame) break;
            // The small tolerance keeps rounding in the summed time from costing an extra frame.
            // Negative seconds mean no limit.
            if (o.seconds >= 0 && Time::unscaledTime >= o.seconds - 1e-9) break;
            Browser::NextFrame(world.active().name);
        }
        // Ended another way (closed, quit, --seconds): the screenshot shows the scene as it stands.
        if (!o.screenshot.empty() && !shotTaken) {
            presenter.DrawFrame();
            writeScreenshot(presenter, o.screenshot, shotTaken, code);
        }
        // The hook refers to the presenter and to locals that end with this block, so the world
        // must not keep it.
        world.onRender = nullptr;
        SdlInput::Stop();
        std::printf("windowed: %d frames, scene '%s'\n", frames, world.active().name.c_str());
    }
    return code;
}

} // namespace gb::WindowedRunner
