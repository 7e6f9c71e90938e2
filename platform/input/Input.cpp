/*
 * Turns queued device events into a state that stays put for a frame. The Push functions only
 * append to the queue; BeginFrame clears the last frame's edges, applies events in order until
 * mustWait holds one back, then advances the smoothed key axes. The getters read the shared State
 * that this leaves behind, so BeginFrame has to run before the frame's first query. Swallow hides
 * a held key from the queries, and so from the key axes too, while the key itself stays held.
 */
#include "platform/input/Input.h"

#include "platform/core/Log.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

namespace gb::Input {
namespace {

constexpr size_t kKeys = static_cast<size_t>(Key::Count);
constexpr int kMouseButtons = 3;
constexpr size_t kPadAxes = static_cast<size_t>(GamepadAxis::Count);

// held lasts until a release, while down and up mark changes in the current frame and are cleared
// by BeginFrame. Slot 0 of the key arrays is never set.
struct State {
    std::array<bool, kKeys> held{}, down{}, up{};
    std::array<bool, kKeys> swallowed{};   // taken by the UI: reads as up until released
    std::array<bool, kMouseButtons> mouseHeld{}, mouseDown{}, mouseUp{};
    glm::vec2 mouse{0.0f};
    std::vector<Touch> touches;
    std::array<float, kPadAxes> pad{};
    float horizontal = 0.0f, vertical = 0.0f;   // smoothed key axes
    std::vector<InputEvent> queue;
    AxisSettings settings;
    std::function<void(const InputEvent&)> recorder;
    std::function<void(const InputEvent&)> runRecorder;
};

State& S() {
    static State s;
    return s;
}

// A key out of range maps to slot 0, which apply never sets, so the queries read false for it
// without a check of their own.
size_t keyIndex(Key k) {
    const auto i = static_cast<size_t>(k);
    return i < kKeys ? i : 0;
}

bool mouseButtonValid(int b) { return b >= 0 && b < kMouseButtons; }

Touch* findTouch(int id) {
    for (Touch& t : S().touches)
        if (t.fingerId == id) return &t;
    return nullptr;
}

// A release of something pressed in this very frame waits for the next frame.
bool mustWait(const InputEvent& e) {
    State& s = S();
    switch (e.type) {
    case InputEvent::Type::KeyUp: return s.down[keyIndex(e.key)];
    case InputEvent::Type::MouseUp: return mouseButtonValid(e.index) && s.mouseDown[e.index];
    case InputEvent::Type::TouchUp: {
        const Touch* t = findTouch(e.index);
        return t && t->phase == TouchPhase::Began;
    }
    // A finger that lifted this frame stays listed until the next BeginFrame, so a new touch with
    // its id waits instead of being merged into the old one.
    case InputEvent::Type::TouchDown: {
        const Touch* t = findTouch(e.index);
        return t && (t->phase == TouchPhase::Ended || t->phase == TouchPhase::Canceled);
    }
    case InputEvent::Type::ReleaseAll:
        return std::ranges::any_of(s.down, [](bool b) { return b; }) ||
               std::ranges::any_of(s.mouseDown, [](bool b) { return b; }) ||
               std::ranges::any_of(s.touches, [](const Touch& t) { return t.phase == TouchPhase::Began; });
    default: return false;
    }
}

void moveTouch(Touch& t, glm::vec2 p) {
    // Deltas add up over a frame: moves of 3 and then 4 pixels the same way report 7.
    t.deltaPosition += p - t.position;
    t.position = p;
}

void releaseAll() {
    State& s = S();
    for (size_t i = 0; i < kKeys; ++i)
        if (s.held[i]) { s.held[i] = false; s.up[i] = true; }
    for (int b = 0; b < kMouseButtons; ++b)
        if (s.mouseHeld[b]) { s.mouseHeld[b] = false; s.mouseUp[b] = true; }
    // Touches stay in the list as Canceled so the frame can see them go; the next BeginFrame
    // erases them.
    for (Touch& t : s.touches) t.phase = TouchPhase::Canceled;
    s.pad.fill(0.0f);
}

void apply(const InputEvent& e) {
    State& s = S();
    switch (e.type) {
    case InputEvent::Type::KeyDown: {
        const size_t k = keyIndex(e.key);
        if (k && !s.held[k]) s.held[k] = s.down[k] = true;
        break;
    }
    case InputEvent::Type::KeyUp: {
        const size_t k = keyIndex(e.key);
        if (k && s.held[k]) { s.held[k] = false; s.up[k] = true; }
        break;
    }
    case InputEvent::Type::MouseDown:
        s.mouse = e.position;
        if (mouseButtonValid(e.index) && !s.mouseHeld[e.index]) s.mouseHeld[e.index] = s.mouseDown[e.index] = true;
        break;
    case InputEvent::Type::MouseUp:
        s.mouse = e.position;
        if (mouseButtonValid(e.index) && s.mouseHeld[e.index]) {
            s.mouseHeld[e.index] = false;
            s.mouseUp[e.index] = true;
        }
        break;
    case InputEvent::Type::MouseMove: s.mouse = e.position; break;
    case InputEvent::Type::TouchDown:
        if (Touch* t = findTouch(e.index)) {
            moveTouch(*t, e.position);   // a second down of a finger that is down: a move
            if (t->phase == TouchPhase::Stationary) t->phase = TouchPhase::Moved;
        } else {
            s.touches.push_back({e.index, e.position, glm::vec2(0.0f), TouchPhase::Began, 1});
        }
        break;
    case InputEvent::Type::TouchMove:
        if (Touch* t = findTouch(e.index); t && t->phase != TouchPhase::Ended && t->phase != TouchPhase::Canceled) {
            moveTouch(*t, e.position);
            // A touch that began this frame keeps Began, or readers would miss its start.
            if (t->phase != TouchPhase::Began) t->phase = TouchPhase::Moved;
        }
        break;
    case InputEvent::Type::TouchUp:
        if (Touch* t = findTouch(e.index); t && t->phase != TouchPhase::Canceled) {
            moveTouch(*t, e.position);
            t->phase = TouchPhase::Ended;
        }
        break;
    case InputEvent::Type::GamepadAxisMove:
        if (e.index >= 0 && static_cast<size_t>(e.index) < kPadAxes) s.pad[e.index] = std::clamp(e.value, -1.0f, 1.0f);
        break;
    case InputEvent::Type::ReleaseAll: releaseAll(); break;
    }
}

float moveTowards(float v, float target, float step) {
    if (std::abs(target - v) <= step) return target;
    return v + (target > v ? step : -step);
}

void smooth(float& value, float raw, float dt) {
    const AxisSettings& a = S().settings;
    if (raw == 0.0f) { value = moveTowards(value, 0.0f, a.gravity * dt); return; }
    // With sensitivity 5 and dt 0.02, a value of 0.6 against raw -1 becomes 0 and then -0.1 in the
    // same call; without snap it would only fall to 0.5.
    if (a.snap && value != 0.0f && (value > 0.0f) != (raw > 0.0f)) value = 0.0f;
    value = moveTowards(value, raw, a.sensitivity * dt);
}

// Opposite keys cancel to 0, and going through GetKey makes a swallowed key count as up.
float keyAxis(Key negA, Key negB, Key posA, Key posB) {
    const float pos = (GetKey(posA) || GetKey(posB)) ? 1.0f : 0.0f;
    const float neg = (GetKey(negA) || GetKey(negB)) ? 1.0f : 0.0f;
    return pos - neg;
}

float rawHorizontal() { return keyAxis(Key::LeftArrow, Key::A, Key::RightArrow, Key::D); }
float rawVertical() { return keyAxis(Key::DownArrow, Key::S, Key::UpArrow, Key::W); }

float stick(GamepadAxis axis) {
    const float v = S().pad[static_cast<size_t>(axis)];
    // The cap at 0.99 keeps the divisor below from reaching zero.
    const float dead = std::clamp(S().settings.deadZone, 0.0f, 0.99f);
    const float a = std::abs(v);
    if (a < dead) return 0.0f;
    // Rescaling starts the range at 0 at the edge of the dead zone instead of jumping: with 0.19,
    // a reading of 0.595 gives 0.405 / 0.81 = 0.5, with its sign kept.
    return std::copysign((a - dead) / (1.0f - dead), v);
}

float furthest(float a, float b) { return std::abs(a) >= std::abs(b) ? a : b; }

float axis(std::string_view name, bool raw) {
    if (name == "Horizontal") return furthest(raw ? rawHorizontal() : S().horizontal, stick(GamepadAxis::LeftX));
    if (name == "Vertical") return furthest(raw ? rawVertical() : S().vertical, stick(GamepadAxis::LeftY));
    Log::WarnOnce("Input axis '" + std::string(name) + "' is not set up");
    return 0.0f;
}

} // namespace

int touchCount() { return static_cast<int>(S().touches.size()); }

Touch GetTouch(int index) {
    if (index < 0 || index >= touchCount()) {
        Log::WarnOnce("Input::GetTouch: index out of range");
        return {};
    }
    return S().touches[static_cast<size_t>(index)];
}

// A view of the live list, which BeginFrame edits in place; copy what must outlast the frame.
const std::vector<Touch>& touches() { return S().touches; }

glm::vec3 mousePosition() { return {S().mouse, 0.0f}; }
bool GetMouseButton(int b) { return mouseButtonValid(b) && S().mouseHeld[b]; }
bool GetMouseButtonDown(int b) { return mouseButtonValid(b) && S().mouseDown[b]; }
bool GetMouseButtonUp(int b) { return mouseButtonValid(b) && S().mouseUp[b]; }

namespace {
bool seen(const std::array<bool, kKeys>& states, Key k) {
    const size_t i = keyIndex(k);
    return states[i] && !S().swallowed[i];
}
bool anySeen(const std::array<bool, kKeys>& states) {
    for (size_t i = 1; i < kKeys; ++i)
        if (states[i] && !S().swallowed[i]) return true;
    return false;
}
} // namespace

bool GetKey(Key k) { return seen(S().held, k); }
bool GetKeyDown(Key k) { return seen(S().down, k); }
bool GetKeyUp(Key k) { return seen(S().up, k); }
bool anyKey() { return anySeen(S().held); }
bool anyKeyDown() { return anySeen(S().down); }
void Swallow(Key k) {
    // A key pressed this frame is still held, since mustWait defers its release, so a fresh press
    // can be swallowed too; a key that is up is left alone.
    if (const size_t i = keyIndex(k); i && S().held[i]) S().swallowed[i] = true;
}
bool Swallowed(Key k) { return S().swallowed[keyIndex(k)]; }
std::vector<Key> KeysDown() {
    std::vector<Key> keys;
    for (size_t i = 1; i < kKeys; ++i)
        if (S().down[i] && !S().swallowed[i]) keys.push_back(static_cast<Key>(i));
    return keys;
}

float GetAxis(std::string_view name) { return axis(name, false); }
// Only the keys lose their smoothing; the stick keeps its dead zone and rescaling.
float GetAxisRaw(std::string_view name) { return axis(name, true); }
float GetGamepadAxis(GamepadAxis a) {
    const auto i = static_cast<size_t>(a);
    return i < kPadAxes ? S().pad[i] : 0.0f;
}
AxisSettings& axisSettings() { return S().settings; }

void Push(const InputEvent& e) { S().queue.push_back(e); }

void PushKey(Key key, bool down) {
    InputEvent e;
    e.type = down ? InputEvent::Type::KeyDown : InputEvent::Type::KeyUp;
    e.key = key;
    Push(e);
}

void PushMouseButton(int button, bool down, glm::vec2 position) {
    InputEvent e;
    e.type = down ? InputEvent::Type::MouseDown : InputEvent::Type::MouseUp;
    e.index = button;
    e.position = position;
    Push(e);
}

void PushMouseMove(glm::vec2 position) {
    InputEvent e;
    e.type = InputEvent::Type::MouseMove;
    e.position = position;
    Push(e);
}

void PushTouch(int fingerId, TouchPhase phase, glm::vec2 position) {
    InputEvent e;
    // Phases other than Began and Moved are queued as a lift, so Stationary or Canceled would end
    // the touch.
    e.type = phase == TouchPhase::Began   ? InputEvent::Type::TouchDown
             : phase == TouchPhase::Moved ? InputEvent::Type::TouchMove
                                          : InputEvent::Type::TouchUp;
    e.index = fingerId;
    e.position = position;
    Push(e);
}

void PushGamepadAxis(GamepadAxis axis, float value) {
    InputEvent e;
    e.type = InputEvent::Type::GamepadAxisMove;
    e.index = static_cast<int>(axis);
    e.value = value;
    Push(e);
}

void PushReleaseAll() {
    InputEvent e;
    e.type = InputEvent::Type::ReleaseAll;
    Push(e);
}

size_t pendingEvents() { return S().queue.size(); }

void BeginFrame(float dt) {
    State& s = S();
    s.down.fill(false);
    s.up.fill(false);
    // Runs before the events are applied, so a swallowed key released this frame keeps its flag
    // and its up edge stays hidden; the flag drops a frame later if the key is still up.
    for (size_t i = 0; i < kKeys; ++i) s.swallowed[i] = s.swallowed[i] && s.held[i];
    s.mouseDown.fill(false);
    s.mouseUp.fill(false);
    // Must come before the events, so the id of a lifted finger is free for a new touch.
    std::erase_if(s.touches, [](const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled; });
    for (Touch& t : s.touches) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = glm::vec2(0.0f);
    }
    size_t applied = 0;
    // Stops at the first event that must wait, and those behind it wait too, keeping the order.
    // Down, up, down, up of one key takes three frames: down, then up with down, then up.
    for (; applied < s.queue.size() && !mustWait(s.queue[applied]); ++applied) {
        apply(s.queue[applied]);
        if (s.recorder) s.recorder(s.queue[applied]);
        if (s.runRecorder) s.runRecorder(s.queue[applied]);
    }
    s.queue.erase(s.queue.begin(), s.queue.begin() + static_cast<long>(applied));
    // Comes after the events, so a key pressed this frame already moves the axis; a negative dt
    // counts as 0.
    smooth(s.horizontal, rawHorizontal(), std::max(dt, 0.0f));
    smooth(s.vertical, rawVertical(), std::max(dt, 0.0f));
}

// Also drops queued events, axis settings and both recorders, so they have to be set again
// afterwards.
void Reset() { S() = State{}; }

void SetRecorder(std::function<void(const InputEvent&)> recorder) { S().recorder = std::move(recorder); }
void SetRunRecorder(std::function<void(const InputEvent&)> recorder) { S().runRecorder = std::move(recorder); }

} // namespace gb::Input
