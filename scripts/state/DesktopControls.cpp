#include "scripts/state/DesktopControls.h"

#include "platform/app/Platform.h"
#include "platform/input/Input.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "scripts/machines/LeverKeys.h"
#include "scripts/state/TimedNotice.h"

#include <initializer_list>
#include <string>

namespace gb {
namespace {

constexpr float kTriggerPressed = 0.5f;   // gamepad trigger travel that counts as held
constexpr int kKeyPointer = -100;         // pointer id of the keyboard's presses

struct KeyMap {
    std::initializer_list<Key> keys;
    GamepadAxis trigger;                  // Count: none
    const char* label;
};

const KeyMap& mapOf(DesktopControls::Control c) {
    using K = Key;
    static const KeyMap maps[DesktopControls::ControlCount] = {
        {{K::W, K::UpArrow, K::GamepadA}, GamepadAxis::RightTrigger, "W / Up: accelerate"},
        {{K::S, K::DownArrow, K::GamepadB}, GamepadAxis::LeftTrigger, "S / Down: reverse"},
        {{K::Space, K::GamepadX}, GamepadAxis::Count, "Space: brake"},
        {{K::C, K::GamepadY}, GamepadAxis::Count, "C: camera"},
        {{K::H, K::GamepadLeftStick}, GamepadAxis::Count, "H: horn"},
        {{K::L, K::GamepadRightShoulder}, GamepadAxis::Count, "L: lights"},
        {{K::P, K::Escape, K::GamepadStart}, GamepadAxis::Count, "P / Esc: pause"},
        {{K::F, K::LeftControl, K::GamepadDpadUp}, GamepadAxis::Count, "F / Left Ctrl: fire (combat level)"},
        {{K::E, K::GamepadDpadDown}, GamepadAxis::Count, "E: hold to work the drill or saw"},
        {{K::V, K::GamepadBack}, GamepadAxis::Count, "V: recover, back on the wheels (costs time)"},
        {{K::Return}, GamepadAxis::Count, "Enter: submit the delivered loads"},
    };
    return maps[c];
}

// A release reaches its control also when that was hidden meanwhile: a key let go always lets go.
bool reaches(const Component& c, PointerEventType type) {
    return type == PointerEventType::PointerUp ? c.enabled() && !c.destroyed() : c.isActiveAndEnabled();
}

// The pedals hold while their key is down; they let go while hidden and take the key again
// when shown, so nothing stays pressed unseen and a key still held goes on driving.
bool isHeldControl(DesktopControls::Control c) {
    return c == DesktopControls::Accelerator || c == DesktopControls::Reverse || c == DesktopControls::Brake ||
           c == DesktopControls::Work;
}

void send(GameObject* target, PointerEventType type, PointerEventData& data) {
    std::vector<Ref<Component>> handlers;
    for (const auto& c : target->components())
        if (auto* h = dynamic_cast<PointerHandler*>(c.get()); h && reaches(*c, type) && h->HandlesPointer(type))
            handlers.emplace_back(c.get());
    for (const Ref<Component>& r : handlers)
        if (Component* c = r.get()) dynamic_cast<PointerHandler*>(c)->OnPointerEvent(type, data);
}

// Builds the event a finger on the object's centre would give. The target is entered as both the
// pressed object and the ray's hit, since no ray is cast. Without a RectTransform the position
// keeps its default.
PointerEventData pointerOn(GameObject* target) {
    PointerEventData data;
    data.pointerId = kKeyPointer;
    if (auto* rect = target->GetComponent<RectTransform>()) data.position = data.pressPosition = rect->screenRect().center();
    data.pointerPress = target;
    data.rawPointerPress = target;
    data.pointerCurrentRaycast = target;
    data.eligibleForClick = true;
    return data;
}

} // namespace

GB_DEFINE_COMPONENT(DesktopControls)

void DesktopControls::describe(TypeInfo<DesktopControls>& t) {
    t.field("accelerator", &DesktopControls::accelerator, "held control");
    t.field("reverse", &DesktopControls::reverse, "held control");
    t.field("brake", &DesktopControls::brake, "held control");
    t.field("cameraButton", &DesktopControls::cameraButton);
    t.field("horn", &DesktopControls::horn);
    t.field("lights", &DesktopControls::lights);
    t.field("pause", &DesktopControls::pause);
    t.field("recover", &DesktopControls::recover, "back on the wheels");
    t.field("submit", &DesktopControls::submit, "ends a delivery level");
    t.field("notice", &DesktopControls::notice, "says when a key's control is held back");
    t.field("resume", &DesktopControls::resume, "on the pause panel");
    t.field("pausePanel", &DesktopControls::pausePanel);
    t.field("fire", &DesktopControls::fire, "fire button");
    t.field("tools", &DesktopControls::tools, "hold-to-work buttons");
    t.field("keysText", &DesktopControls::keysText, "gets the key list");
}

std::string DesktopControls::KeyList(bool withFire, bool withWork) {
    std::string out = "Left / Right, A / D: steer";
    for (int c = 0; c < ControlCount; ++c)
        if ((c != Fire || withFire) && (c != Work || withWork)) out += std::string("\n") + mapOf(static_cast<Control>(c)).label;
    return out + "\nGamepad: left stick steers, right trigger or A accelerates,\n"
                 "left trigger or B reverses, X brakes, Y camera, Start pauses,\n"
                 "left stick click horn, right bumper lights" +
           (withFire ? ", D-pad up fires" : "") + (withWork ? ",\nD-pad down holds the drill or saw" : "") + ", Back recovers\n" +
           LeverKeys::KeyList();
}

bool DesktopControls::Reachable(GameObject* control) {
    if (!control || !control->activeInHierarchy()) return false;
    auto* rect = control->GetComponent<RectTransform>();
    if (!rect) return false;
    GameObject* top = EventSystem::RaycastTop(rect->screenRect().center());
    // The topmost hit may be a part of the control, such as a label on the button, so descendants
    // count as the control itself.
    return top && (top == control || top->transform()->IsChildOf(control->transform()));
}

void DesktopControls::Start() {
    if (!keysText) return;
    writeKeys();
    keysText->gameObject()->SetActive(!Platform::IsMobile());
}

// The lever lines follow the tool panel shown.
void DesktopControls::writeKeys() {
    keysVersion_ = LeverKeys::KeyListVersion();
    if (keysText) keysText->text = KeyList(static_cast<bool>(fire), !tools.empty());
}

GameObject* DesktopControls::targetOf(Control c) const {
    switch (c) {
    case Accelerator: return accelerator.get();
    case Reverse: return reverse.get();
    case Brake: return brake.get();
    case Camera: return cameraButton.get();
    case Horn: return horn.get();
    case Lights: return lights.get();
    case Pause: return pausePanel && pausePanel->activeInHierarchy() ? resume.get() : pause.get();
    case Fire: return fire.get();
    case Work: return shownTool();
    case Recover: return recover.get();
    case Submit: return submit.get();
    default: return nullptr;
    }
}

GameObject* DesktopControls::shownTool() const {
    for (const Ref<GameObject>& t : tools)
        if (t && t->activeInHierarchy()) return t.get();
    return nullptr;
}

// The inputs of one control are joined: moving from W to Up without a gap keeps it held and sends
// no second press. A trigger at exactly 0.5 is not yet held.
bool DesktopControls::held(Control c) const {
    const KeyMap& m = mapOf(c);
    for (Key k : m.keys)
        if (Input::GetKey(k)) return true;
    return m.trigger != GamepadAxis::Count && Input::GetGamepadAxis(m.trigger) > kTriggerPressed;
}

void DesktopControls::Update() {
    if (keysVersion_ != LeverKeys::KeyListVersion()) writeKeys();
    for (int i = 0; i < ControlCount; ++i) {
        const auto c = static_cast<Control>(i);
        const bool now = held(c);
        if (now != state_[i].down) {
            state_[i].down = now;
            if (now) press(c);
            else release(c);
            continue;
        }
        if (now && isHeldControl(c)) follow(c);
    }
}

// A held pedal follows its control: hidden, it lets go; shown again (or another one in its
// place after a hand-over), the key still down presses it.
void DesktopControls::follow(Control c) {
    GameObject* pressed = state_[c].pressed.get();
    GameObject* target = targetOf(c);
    const bool ok = pressable(c, target);
    if (pressed && (pressed != target || !ok)) release(c);
    if (!state_[c].pressed && ok) press(c);
}

// Keys press a driving control while it is shown, wherever it is drawn and whatever covers or
// fades it, so the keyboard never depends on the layout. Pause and Submit keep a finger's rule:
// a panel in front (a result panel) blocks them as it blocks a touch.
bool DesktopControls::pressable(Control c, GameObject* target) const {
    if (!target || !target->activeInHierarchy()) return false;
    return (c != Pause && c != Submit) || Reachable(target);
}

void DesktopControls::press(Control c) {
    GameObject* target = targetOf(c);
    if (!pressable(c, target)) {
        if (c == Camera && target) TimedNotice::Say(notice.get(), kCameraHeld, kNoticeSeconds);
        return;
    }
    state_[c].pressed = target;
    PointerEventData data = pointerOn(target);
    send(target, PointerEventType::PointerDown, data);
}

// As with a finger: the release goes to what was pressed, the click only if it can still
// be pressed.
void DesktopControls::release(Control c) {
    GameObject* target = state_[c].pressed.get();
    // Cleared before the handlers run, so a release started from inside one of them finds nothing
    // left to send.
    state_[c].pressed.reset();
    // Empty when the press was refused or the object has gone since.
    if (!target) return;
    PointerEventData data = pointerOn(target);
    send(target, PointerEventType::PointerUp, data);
    if (pressable(c, target)) send(target, PointerEventType::PointerClick, data);
}

// Update no longer runs after this, so a held accelerator would otherwise miss its pointer up.
// With down cleared, a key still held when the component is enabled again counts as a new press.
void DesktopControls::OnDisable() {
    for (int i = 0; i < ControlCount; ++i) {
        if (state_[i].down) release(static_cast<Control>(i));
        state_[i].down = false;
    }
}

} // namespace gb
