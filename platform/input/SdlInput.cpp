/*
 * Translates SDL events into calls on Input. HandleEvent stores the drawing surface's size in
 * g_screen, then switches on the event type; the helpers map SDL's keys, buttons, axes and
 * coordinates to the program's own and push the result. Two maps hold state between events: the
 * open controllers, and the small finger numbers given to SDL's touch ids. Start opens the
 * controllers already attached, later ones come and go through device events, and Stop closes what
 * is left.
 */
#include "platform/input/SdlInput.h"

#include "platform/core/PlatformKind.h"
#include "platform/input/Input.h"

#include <SDL.h>

#include <map>
#include <utility>

namespace gb::SdlInput {
namespace {

// Keyed by instance id, because SDL's removed event carries that id, while its added event carries
// a device index, which openPad takes.
std::map<SDL_JoystickID, SDL_GameController*> g_pads;
std::map<std::pair<SDL_TouchID, SDL_FingerID>, int> g_fingers;
glm::ivec2 g_screen{1280, 720};   // the drawing surface of the event being handled

// The three ranges rely on Key listing its letters, digits and function keys in SDL's order:
// SDLK_c is 2 past SDLK_a, so it gives Key::A + 2, Key::C. Reordering that enum would break this.
// Unmapped keys give None, which HandleEvent does not push.
Key keyOf(SDL_Keycode k) {
    if (k >= SDLK_a && k <= SDLK_z) return static_cast<Key>(static_cast<int>(Key::A) + (k - SDLK_a));
    if (k >= SDLK_0 && k <= SDLK_9) return static_cast<Key>(static_cast<int>(Key::Alpha0) + (k - SDLK_0));
    if (k >= SDLK_F1 && k <= SDLK_F12) return static_cast<Key>(static_cast<int>(Key::F1) + (k - SDLK_F1));
    switch (k) {
    case SDLK_SPACE: return Key::Space;
    case SDLK_RETURN: case SDLK_KP_ENTER: return Key::Return;
    case SDLK_ESCAPE: case SDLK_AC_BACK: return Key::Escape;
    case SDLK_BACKSPACE: return Key::Backspace;
    case SDLK_TAB: return Key::Tab;
    case SDLK_DELETE: return Key::Delete;
    case SDLK_INSERT: return Key::Insert;
    case SDLK_HOME: return Key::Home;
    case SDLK_END: return Key::End;
    case SDLK_PAGEUP: return Key::PageUp;
    case SDLK_PAGEDOWN: return Key::PageDown;
    case SDLK_UP: return Key::UpArrow;
    case SDLK_DOWN: return Key::DownArrow;
    case SDLK_LEFT: return Key::LeftArrow;
    case SDLK_RIGHT: return Key::RightArrow;
    case SDLK_LSHIFT: return Key::LeftShift;
    case SDLK_RSHIFT: return Key::RightShift;
    case SDLK_LCTRL: return Key::LeftControl;
    case SDLK_RCTRL: return Key::RightControl;
    case SDLK_LALT: return Key::LeftAlt;
    case SDLK_RALT: return Key::RightAlt;
    case SDLK_MINUS: return Key::Minus;
    case SDLK_EQUALS: return Key::Equals;
    case SDLK_COMMA: return Key::Comma;
    case SDLK_PERIOD: return Key::Period;
    case SDLK_SLASH: return Key::Slash;
    default: return Key::None;
    }
}

Key padButtonOf(Uint8 b) {
    switch (b) {
    case SDL_CONTROLLER_BUTTON_A: return Key::GamepadA;
    case SDL_CONTROLLER_BUTTON_B: return Key::GamepadB;
    case SDL_CONTROLLER_BUTTON_X: return Key::GamepadX;
    case SDL_CONTROLLER_BUTTON_Y: return Key::GamepadY;
    case SDL_CONTROLLER_BUTTON_BACK: return Key::GamepadBack;
    case SDL_CONTROLLER_BUTTON_START: return Key::GamepadStart;
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: return Key::GamepadLeftShoulder;
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return Key::GamepadRightShoulder;
    case SDL_CONTROLLER_BUTTON_LEFTSTICK: return Key::GamepadLeftStick;
    case SDL_CONTROLLER_BUTTON_RIGHTSTICK: return Key::GamepadRightStick;
    case SDL_CONTROLLER_BUTTON_DPAD_UP: return Key::GamepadDpadUp;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return Key::GamepadDpadDown;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return Key::GamepadDpadLeft;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return Key::GamepadDpadRight;
    default: return Key::None;
    }
}

// SDL's stick y grows downward; ours grows upward.
std::pair<GamepadAxis, float> padAxisOf(Uint8 axis, Sint16 raw) {
    // Sint16 reaches further down than up, so each side has its own divisor: -32768 gives exactly
    // -1 and 32767 exactly 1, and the result stays within -1 to 1.
    const float v = raw < 0 ? raw / 32768.0f : raw / 32767.0f;
    switch (axis) {
    case SDL_CONTROLLER_AXIS_LEFTX: return {GamepadAxis::LeftX, v};
    case SDL_CONTROLLER_AXIS_LEFTY: return {GamepadAxis::LeftY, -v};
    case SDL_CONTROLLER_AXIS_RIGHTX: return {GamepadAxis::RightX, v};
    case SDL_CONTROLLER_AXIS_RIGHTY: return {GamepadAxis::RightY, -v};
    case SDL_CONTROLLER_AXIS_TRIGGERLEFT: return {GamepadAxis::LeftTrigger, v};
    case SDL_CONTROLLER_AXIS_TRIGGERRIGHT: return {GamepadAxis::RightTrigger, v};
    default: return {GamepadAxis::Count, 0.0f};
    }
}

// Window coordinates (top left, in window units) to screen pixels (bottom left).
glm::vec2 toScreen(Uint32 windowId, int x, int y) {
    // The window may be measured in other units than the surface. With a 640x360 window on a
    // 1280x720 surface, (100, 90) becomes (200, 720 - 180 = 540). If the window is not found, the
    // surface's own size stands in and the scale is 1.
    int w = g_screen.x, h = g_screen.y;
    if (SDL_Window* win = SDL_GetWindowFromID(windowId)) SDL_GetWindowSize(win, &w, &h);
    const float sx = w > 0 ? static_cast<float>(g_screen.x) / static_cast<float>(w) : 1.0f;
    const float sy = h > 0 ? static_cast<float>(g_screen.y) / static_cast<float>(h) : 1.0f;
    return {static_cast<float>(x) * sx, static_cast<float>(g_screen.y) - static_cast<float>(y) * sy};
}

int fingerFor(SDL_TouchID touch, SDL_FingerID finger) {
    const auto key = std::make_pair(touch, finger);
    if (auto it = g_fingers.find(key); it != g_fingers.end()) return it->second;
    int id = 0;
    // Finds the lowest free number. The map is ordered by SDL's ids, not by the numbers, so each
    // clash restarts the scan: with 0 and 2 in use, 0 clashes, 1 passes a full scan and is given
    // out.
    for (bool taken = true; taken; ) {
        taken = false;
        for (const auto& [k, v] : g_fingers)
            if (v == id) { taken = true; ++id; break; }
    }
    g_fingers[key] = id;
    return id;
}

bool touchEvent(const SDL_TouchFingerEvent& f, TouchPhase phase) {
    // SDL gives finger positions as fractions of the window from the top left; on 1280x720, (0.25,
    // 0.25) becomes (320, 540).
    const glm::vec2 p{f.x * static_cast<float>(g_screen.x), (1.0f - f.y) * static_cast<float>(g_screen.y)};
    const int id = fingerFor(f.touchId, f.fingerId);
    Input::PushTouch(id, phase, p);
    // Freed after the push, so the Ended event still carries the finger's number and the next
    // finger down can reuse it.
    if (phase == TouchPhase::Ended) g_fingers.erase({f.touchId, f.fingerId});
    return true;
}

// The touch-platform rules on a desktop: the left button plays finger 0.
bool mouseAsTouch(int button) { return button == 0 && Platform::IsMobile(); }

// SDL counts the middle button as 2 and the right as 3; here right is 1 and middle 2. Other
// buttons give -1, and mouseButton drops them.
int buttonOf(Uint8 b) {
    switch (b) {
    case SDL_BUTTON_LEFT: return 0;
    case SDL_BUTTON_RIGHT: return 1;
    case SDL_BUTTON_MIDDLE: return 2;
    default: return -1;
    }
}

bool mouseButton(const SDL_MouseButtonEvent& b, bool down) {
    if (b.which == SDL_TOUCH_MOUSEID) return true;
    const int button = buttonOf(b.button);
    if (button < 0) return true;
    const glm::vec2 p = toScreen(b.windowID, b.x, b.y);
    if (mouseAsTouch(button)) Input::PushTouch(0, down ? TouchPhase::Began : TouchPhase::Ended, p);
    else Input::PushMouseButton(button, down, p);
    return true;
}

bool mouseMotion(const SDL_MouseMotionEvent& m) {
    if (m.which == SDL_TOUCH_MOUSEID) return true;
    const glm::vec2 p = toScreen(m.windowID, m.x, m.y);
    Input::PushMouseMove(p);
    // The move itself is pushed either way; a finger moves only while the left button is held, as
    // hovering has no touch to match.
    if (Platform::IsMobile() && (m.state & SDL_BUTTON_LMASK)) Input::PushTouch(0, TouchPhase::Moved, p);
    return true;
}

void openPad(int deviceIndex) {
    if (!SDL_IsGameController(deviceIndex)) return;
    if (SDL_GameController* pad = SDL_GameControllerOpen(deviceIndex))
        g_pads[SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad))] = pad;
}

void closePad(SDL_JoystickID id) {
    if (auto it = g_pads.find(id); it != g_pads.end()) {
        SDL_GameControllerClose(it->second);
        g_pads.erase(it);
    }
}

} // namespace

void Start() {
    SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER);
    for (int i = 0; i < SDL_NumJoysticks(); ++i) openPad(i);
}

// True means the event was taken as input, even when nothing is pushed, as for key repeats,
// unmapped keys and controllers being attached. False leaves the event to the caller.
bool HandleEvent(const SDL_Event& e, glm::ivec2 screen) {
    g_screen = screen;
    switch (e.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
        if (e.key.repeat) return true;
        if (const Key k = keyOf(e.key.keysym.sym); k != Key::None) Input::PushKey(k, e.type == SDL_KEYDOWN);
        return true;
    }
    case SDL_MOUSEBUTTONDOWN: return mouseButton(e.button, true);
    case SDL_MOUSEBUTTONUP: return mouseButton(e.button, false);
    case SDL_MOUSEMOTION: return mouseMotion(e.motion);
    case SDL_FINGERDOWN: return touchEvent(e.tfinger, TouchPhase::Began);
    case SDL_FINGERMOTION: return touchEvent(e.tfinger, TouchPhase::Moved);
    case SDL_FINGERUP: return touchEvent(e.tfinger, TouchPhase::Ended);
    case SDL_CONTROLLERDEVICEADDED: openPad(e.cdevice.which); return true;
    case SDL_CONTROLLERDEVICEREMOVED: closePad(e.cdevice.which); return true;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
        if (const Key k = padButtonOf(e.cbutton.button); k != Key::None)
            Input::PushKey(k, e.type == SDL_CONTROLLERBUTTONDOWN);
        return true;
    case SDL_CONTROLLERAXISMOTION: {
        const auto [axis, v] = padAxisOf(e.caxis.axis, e.caxis.value);
        if (axis != GamepadAxis::Count) Input::PushGamepadAxis(axis, v);
        return true;
    }
    case SDL_WINDOWEVENT:
        // Other window events are not input. Once focus is gone, releases may go elsewhere, so
        // everything held is let go here and finger numbering starts afresh.
        if (e.window.event != SDL_WINDOWEVENT_FOCUS_LOST) return false;
        Input::PushReleaseAll();
        g_fingers.clear();
        return true;
    default: return false;
    }
}

// Call while SDL's controller subsystem is still running, since it closes handles. Clearing the
// maps makes a second call harmless.
void Stop() {
    for (auto& [id, pad] : g_pads) SDL_GameControllerClose(pad);
    g_pads.clear();
    g_fingers.clear();
}

} // namespace gb::SdlInput
