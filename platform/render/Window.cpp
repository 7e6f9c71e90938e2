/*
 * Opens an SDL window with an OpenGL context in a strict order: video subsystem, driver check,
 * context attributes, window, context, function loading, version check. A failing step puts its
 * reason into the error text and returns null, and the half-built Window cleans up after itself
 * through its destructor. After that the object passes size queries, display modes and buffer
 * swaps on to SDL.
 */
#include "platform/render/Window.h"

#include "platform/render/Display.h"
#include "platform/render/Gl.h"

#include <SDL.h>

#include <cstdlib>
#include <cstring>

namespace gb {
namespace {

constexpr int kMajor = 3, kMinor = 3;

const char* const kHeadlessHint = "run with --headless to play without a window";

void askForContext() {
    // Clears what an earlier request left behind. The attributes must be set before the window is
    // created, because SDL picks the pixel format then.
    SDL_GL_ResetAttributes();
#if defined(GB_GLES)
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
#else
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, kMajor);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, kMinor);
#endif
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
}

// SDL falls back to drivers that need no display; a player would see nothing.
bool displayless(const char* driver) {
    if (!driver) return true;
    const bool none = std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0;
    const char* asked = std::getenv("SDL_VIDEODRIVER");
    // A driver without a display is accepted if SDL_VIDEODRIVER names it, since then it was asked
    // for. The substring search also finds it in a list such as "x11,dummy".
    return none && !(asked && std::strstr(asked, driver));
}

// The version a default context offers, to say what there is instead.
std::string offeredVersion(SDL_Window* window) {
    // With the attributes back at their defaults, the driver may offer any version it has, even
    // one too old for the game.
    SDL_GL_ResetAttributes();
    SDL_GLContext probe = SDL_GL_CreateContext(window);
    if (!probe) return "no OpenGL context at all (" + std::string(SDL_GetError()) + ")";
    // SDL makes a new context current as it creates it, so the version can be read right away; it
    // has to be read before the context is deleted.
    const auto* v = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    std::string found = v ? std::string("OpenGL ") + v : "an OpenGL of unknown version";
    SDL_GL_DeleteContext(probe);
    return found;
}

} // namespace

std::unique_ptr<Window> Window::Open(const WindowOptions& o, std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS) != 0) {
        error = std::string("no display to open a window on (") + SDL_GetError() + "); " + kHeadlessHint;
        return nullptr;
    }
    // Created only once SDL has started, because the destructor shuts the subsystems down again.
    // From here on a plain return nullptr is enough to clean up.
    std::unique_ptr<Window> w(new Window());
    if (displayless(SDL_GetCurrentVideoDriver())) {
        error = std::string("no display to open a window on (SDL found only its '") +
                (SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "none") + "' driver); " + kHeadlessHint;
        return nullptr;
    }
    askForContext();
    w->window_ = SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, o.width, o.height,
                                  SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!w->window_) {
        error = std::string("the window did not open (") + SDL_GetError() + "); " + kHeadlessHint;
        return nullptr;
    }
    // The usable area leaves out taskbars and docks. If the query fails, Display keeps the values
    // it had.
    if (SDL_Rect usable; SDL_GetDisplayUsableBounds(SDL_GetWindowDisplayIndex(w->window_), &usable) == 0) {
        Display::usableWidth = usable.w;
        Display::usableHeight = usable.h;
    }
    w->context_ = SDL_GL_CreateContext(w->window_);
    if (!w->context_) {
        error = "this game needs OpenGL " + std::to_string(kMajor) + "." + std::to_string(kMinor) +
                " (core profile); this system offers " + offeredVersion(w->window_);
        return nullptr;
    }
#if !defined(GB_GLES)
    // Has GLEW look up the entry points themselves instead of trusting the extension list, which
    // core profiles report in a way older GLEW code does not read.
    glewExperimental = GL_TRUE;
    // On EGL (no X display) GLEW reports GLEW_ERROR_NO_GLX_DISPLAY although the core
    // functions load; only a missing function is fatal.
    const GLenum glew = glewInit();
    // Two functions the renderer cannot do without stand as a sample for the rest: a null pointer
    // here means loading failed, whatever GLEW returned.
    if ((glew != GLEW_OK && glew != GLEW_ERROR_NO_GLX_DISPLAY) || !glCreateShader || !glDrawElementsInstanced) {
        error = std::string("OpenGL functions did not load (GLEW: ") +
                reinterpret_cast<const char*>(glewGetErrorString(glew)) + ")";
        return nullptr;
    }
#endif
    GLint major = 0, minor = 0;
    glGetIntegerv(GL_MAJOR_VERSION, &major);
    glGetIntegerv(GL_MINOR_VERSION, &minor);
    const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
#if !defined(GB_GLES)
    // Major and minor are joined into one number to compare: 4.1 gives 41 and passes against 33,
    // while 3.2 gives 32 and is refused.
    if (major * 10 + minor < kMajor * 10 + kMinor) {
        error = "this game needs OpenGL " + std::to_string(kMajor) + "." + std::to_string(kMinor) +
                " (core profile); this system offers OpenGL " + (version ? version : "?");
        return nullptr;
    }
#endif
    w->description_ = std::string("OpenGL ") + (version ? version : "?") + ", " + (renderer ? renderer : "?") +
                      ", video driver " + SDL_GetCurrentVideoDriver();
    // An interval of -1 asks for adaptive vsync, which swaps at once when a frame comes late.
    // Drivers without it return an error, and plain vsync is set instead.
    if (o.vsync && SDL_GL_SetSwapInterval(-1) != 0) SDL_GL_SetSwapInterval(1);
    if (!o.vsync) SDL_GL_SetSwapInterval(0);
    return w;
}

// Undoes Open in reverse order, the context before the window it belongs to. Both may still be
// null if Open gave up early.
Window::~Window() {
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS);
}

glm::ivec2 Window::drawableSize() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return {w, h};
}

glm::ivec2 Window::windowSize() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    return {w, h};
}

// SDL's desktop fullscreen flag contains the bit of ordinary fullscreen, so the test is true for
// either kind.
bool Window::fullscreen() const { return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0; }

void Window::Apply(const DisplayMode& mode) {
    // Fullscreen is left first so that the size below goes to an ordinary window. A width or
    // height of 0 or less keeps the current size.
    SDL_SetWindowFullscreen(window_, mode.fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    if (!mode.fullscreen && mode.width > 0 && mode.height > 0) SDL_SetWindowSize(window_, mode.width, mode.height);
    SDL_GL_SetSwapInterval(mode.vsync ? 1 : 0);
}

void Window::Swap() { SDL_GL_SwapWindow(window_); }

} // namespace gb
