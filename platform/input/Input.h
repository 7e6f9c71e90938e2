#pragma once
// Input: this frame's touches, mouse buttons, keys and axes.
//
// Devices (SdlInput in a window), the input script (InputScript) and tests all push
// InputEvents; BeginFrame, at the start of each frame, applies the queued events in order
// and the frame reads the result. A press and its release never land in the same frame:
// a release of something pressed this frame waits for the next one, so every press is
// seen down for at least one frame. Screen positions are pixels with the origin at the
// bottom left.
//
//   if (Input::GetKeyDown(Key::Escape)) ...            // also Android's back key
//   float steer = Input::GetAxis("Horizontal");        // -1 to 1, smoothed
//   for (int i = 0; i < Input::touchCount(); ++i) { Touch t = Input::GetTouch(i); ... }
//
// Axes "Horizontal" (left/right arrows, A/D, gamepad left stick x) and "Vertical"
// (down/up arrows, S/W, left stick y): the keys move the value toward -1, 0 or 1 at
// `sensitivity` units per second and let it fall back at `gravity` units per second,
// jumping to 0 first when the direction reverses (snap); the stick reads raw past its
// dead zone, rescaled to the full range. GetAxis gives whichever source is further from 0.
// The smoothing runs in unscaled time, so menus respond while the game is paused.
#include "platform/input/Key.h"

#include <glm/glm.hpp>
#include <functional>
#include <string_view>
#include <vector>

namespace gb {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;                 // small integer, lowest free one while the finger is down
    glm::vec2 position{0.0f};         // screen pixels, origin at the bottom left
    glm::vec2 deltaPosition{0.0f};    // since the previous frame
    TouchPhase phase = TouchPhase::Canceled;
    int tapCount = 1;
};

struct InputEvent {
    enum class Type { KeyDown, KeyUp, MouseDown, MouseUp, MouseMove, TouchDown, TouchMove, TouchUp,
                      GamepadAxisMove, ReleaseAll };
    Type type = Type::MouseMove;
    Key key = Key::None;
    int index = 0;                // mouse button (0 left, 1 right, 2 middle), finger id or gamepad axis
    glm::vec2 position{0.0f};     // screen pixels
    float value = 0.0f;           // gamepad axis value
};

struct AxisSettings {
    float sensitivity = 5.0f;     // keys: units per second toward the pressed direction (full in 0.2 s)
    float gravity = 8.0f;         // keys: units per second back to 0 (centred in 0.125 s)
    bool snap = true;             // keys: reversing jumps to 0 first
    float deadZone = 0.19f;       // stick: below this the axis reads 0
};

namespace Input {

// Touches -------------------------------------------------------------------------------
int touchCount();
Touch GetTouch(int index);                    // out of range: a Canceled touch and one warning
const std::vector<Touch>& touches();

// Mouse (buttons 0 left, 1 right, 2 middle) ------------------------------------------
glm::vec3 mousePosition();                    // screen pixels, z = 0
bool GetMouseButton(int button);              // held
bool GetMouseButtonDown(int button);          // went down this frame
bool GetMouseButtonUp(int button);            // went up this frame

// Keys and gamepad buttons --------------------------------------------------------------
bool GetKey(Key key);
bool GetKeyDown(Key key);
bool GetKeyUp(Key key);
bool anyKey();
bool anyKeyDown();
std::vector<Key> KeysDown();                  // went down this frame, in key order
// The UI took this press (a menu's Enter, the back key that closed a panel): the key reads as
// up everywhere until it is released, so the game behind the panel never sees it.
void Swallow(Key key);
bool Swallowed(Key key);

// Axes ------------------------------------------------------------------------------------
float GetAxis(std::string_view name);         // "Horizontal", "Vertical"; unknown: 0 and one warning
float GetAxisRaw(std::string_view name);      // keys as -1, 0 or 1, no smoothing
float GetGamepadAxis(GamepadAxis axis);       // sticks -1 to 1 (y up), triggers 0 to 1
AxisSettings& axisSettings();

// Feeding ---------------------------------------------------------------------------------
void Push(const InputEvent& e);
void PushKey(Key key, bool down);
void PushMouseButton(int button, bool down, glm::vec2 position);
void PushMouseMove(glm::vec2 position);
void PushTouch(int fingerId, TouchPhase phase, glm::vec2 position);   // Began, Moved or Ended
void PushGamepadAxis(GamepadAxis axis, float value);
void PushReleaseAll();                        // window lost focus: everything held goes up
size_t pendingEvents();

// Applies the queued events; dt (unscaled seconds) advances the axis smoothing.
void BeginFrame(float dt);
// Called with every event as it is applied (--record-input); empty to stop.
void SetRecorder(std::function<void(const InputEvent&)> recorder);
// A second listener beside the recorder, for a game that keeps recordings of its own; empty to stop.
void SetRunRecorder(std::function<void(const InputEvent&)> recorder);
void Reset();

} // namespace Input
} // namespace gb
