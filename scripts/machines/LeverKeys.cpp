/*
 * Drives on-screen levers from keys and gamepad sticks by imitating a pointer. Each Update
 * restores touched levers, reads each fitted slot through input, and calls press or release on a
 * change; those send pointer events to the lever's triggers, and press also moves the slider.
 * slots_ remembers what this code holds and touched_ what a finger holds. The panel also labels
 * its levers and publishes its key list in shownList_ while enabled.
 */
#include "scripts/machines/LeverKeys.h"

#include "platform/input/Input.h"
#include "platform/ui/EventTrigger.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

#include <cctype>
#include <cmath>
#include <string_view>

namespace gb {
namespace {

constexpr float kRestValue = 0.5f;
// Measured on the lever's 0 to 1 value, where input halves the axis, so it equals 0.1 of stick
// travel.
constexpr float kStickRepress = 0.05f;   // stick travel that presses the lever again
constexpr int kKeyPointer = -101;        // pointer id of the keyboard's lever presses

constexpr std::array<std::array<Key, 2>, LeverKeys::kSlots> kKeys{{
    {Key::R, Key::F}, {Key::T, Key::G}, {Key::U, Key::J}, {Key::I, Key::K}}};

// A `sticks` entry: an axis, or a button held and an axis ("GamepadLeftShoulder+RightY").
struct Stick {
    Key hold = Key::None;
    GamepadAxis axis = GamepadAxis::Count;
};

Stick parse(std::string_view entry) {
    const size_t plus = entry.find('+');
    if (plus == std::string_view::npos) return {Key::None, GamepadAxisFromName(entry)};
    return {KeyFromName(entry.substr(0, plus)), GamepadAxisFromName(entry.substr(plus + 1))};
}

// "GamepadLeftShoulder+RightY" as a lever's label shows it: "LB+RS Y".
std::string stickLabel(std::string_view entry) {
    const size_t plus = entry.find('+');
    std::string out;
    if (plus != std::string_view::npos) {
        const std::string_view hold = entry.substr(0, plus);
        out = hold == "GamepadLeftShoulder" ? "LB+" : hold == "GamepadRightShoulder" ? "RB+" : std::string(hold) + "+";
        entry = entry.substr(plus + 1);
    }
    // The length test admits names with one letter after the side, so "RightY" becomes "RS Y" and
    // longer names stay whole.
    if (entry.size() == 6 && entry.substr(0, 5) == "Right") return out + "RS " + std::string(entry.substr(5));
    if (entry.size() == 5 && entry.substr(0, 4) == "Left") return out + "LS " + std::string(entry.substr(4));
    return out + std::string(entry);
}

Text* childText(const Slider* lever, std::string_view name) {
    Transform* t = lever->transform()->Find(name);
    return t ? t->gameObject()->GetComponent<Text>() : nullptr;
}

void fire(Slider* lever, PointerEventType type) {
    PointerEventData data;
    data.pointerId = kKeyPointer;
    if (auto* rect = lever->gameObject()->GetComponent<RectTransform>())
        data.position = data.pressPosition = rect->screenRect().center();
    data.pointerPress = data.rawPointerPress = data.pointerCurrentRaycast = lever->gameObject();
    for (EventTrigger* t : lever->gameObject()->GetComponents<EventTrigger>())
        if (t->isActiveAndEnabled()) t->OnPointerEvent(type, data);
}

} // namespace

GB_DEFINE_COMPONENT(LeverKeys)

void LeverKeys::describe(TypeInfo<LeverKeys>& t) {
    t.field("machine", &LeverKeys::machine, "the pause list's name of the panel");
    t.field("levers", &LeverKeys::levers, "slot order, at most 4");
    t.field("sticks", &LeverKeys::sticks, "gamepad axis per slot: an axis name, or a button name + an axis name");
}

std::string LeverKeys::KeyList() {
    const std::string sticks = "Right stick: tool levers 1 and 2; left bumper held: 3 and 4";
    if (!shownList_.empty()) return shownList_ + "\n" + sticks;
    return "R / F, T / G, U / J, I / K: tool levers 1 to 4\n" + sticks;
}

void LeverKeys::ResetStatics() {
    padUsed_ = false;
    shownList_.clear();
    // Every change to shownList_ here also raises the version, so a reader can compare numbers
    // instead of text.
    ++listVersion_;
}

// "Excavator: R / F swing, T / G dipper, ..."
std::string LeverKeys::list() const {
    std::string out = machine.empty() ? std::string("Tool") : machine;
    out += ":";
    for (int i = 0; i < kSlots; ++i) {
        const Slider* s = lever(i);
        if (!s) continue;
        const Text* title = childText(s, "Title");
        std::string name = title ? title->text : "lever " + std::to_string(i + 1);
        // tolower is undefined for most negative values, which a plain char can hold, hence the
        // unsigned cast.
        for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        out += std::string(i > 0 && i % 2 == 0 ? "\n  " : " ") + KeyName(kKeys[i][0]) + " / " + KeyName(kKeys[i][1]) +
               " " + name + (i + 1 < static_cast<int>(levers.size()) ? "," : "");
    }
    return out;
}

void LeverKeys::label() {
    labelledPad_ = padUsed_;
    for (int i = 0; i < kSlots; ++i) {
        const Slider* s = lever(i);
        if (!s) continue;
        if (Text* t = childText(s, "Push")) t->text = KeyName(kKeys[i][0]);
        if (Text* t = childText(s, "Pull")) t->text = KeyName(kKeys[i][1]);
        Text* stick = childText(s, "Stick");
        if (!stick) continue;
        const bool has = padUsed_ && i < static_cast<int>(sticks.size());
        stick->text = has ? stickLabel(sticks[static_cast<size_t>(i)]) : "";
        stick->gameObject()->SetActive(has);
    }
}

void LeverKeys::OnEnable() {
    label();
    shownList_ = list();
    ++listVersion_;
}

Slider* LeverKeys::lever(int slot) const {
    // Null for a slot past the list or an empty entry; press and release do not check, so callers
    // must.
    return slot < static_cast<int>(levers.size()) ? levers[static_cast<size_t>(slot)].get() : nullptr;
}

bool LeverKeys::shifted() const {
    for (const std::string& entry : sticks)
        if (const Key hold = parse(entry).hold; hold != Key::None && Input::GetKey(hold)) return true;
    return false;
}

bool LeverKeys::input(int slot, bool shifted, float& value) const {
    const bool push = Input::GetKey(kKeys[slot][0]), pull = Input::GetKey(kKeys[slot][1]);
    // Both keys together cancel out and fall through to the stick; a single key wins over it.
    if (push != pull) {
        value = push ? 1.0f : 0.0f;
        return true;
    }
    if (slot >= static_cast<int>(sticks.size())) return false;
    const Stick stick = parse(sticks[static_cast<size_t>(slot)]);
    if (stick.axis == GamepadAxis::Count) return false;
    // While any hold button named in sticks is down, entries without one go quiet. With "RightY"
    // and "GamepadLeftShoulder+RightY", holding the bumper lets the stick move the second lever
    // only.
    if (stick.hold == Key::None ? shifted : !Input::GetKey(stick.hold)) return false;
    const float a = Input::GetGamepadAxis(stick.axis);
    if (a == 0.0f) return false;
    padUsed_ = true;
    // Maps the axis from -1..1 to 0..1: 0.5 gives 0.75.
    value = kRestValue + 0.5f * a;
    return true;
}

void LeverKeys::Update() {
    if (labelledPad_ != padUsed_) label();
    keepTouches();
    int released = -1;
    const bool shift = shifted();
    for (int i = 0; i < kSlots; ++i) {
        if (!lever(i)) continue;
        float v = kRestValue;
        const bool now = input(i, shift, v);
        Slot& s = slots_[static_cast<size_t>(i)];
        // A held key keeps one value and so presses once; a stick presses again only after enough
        // travel, from 0.75 at 0.81 but not at 0.79.
        if (now && (!s.held || std::abs(v - s.value) > kStickRepress)) press(i, v);
        else if (!now && s.held) release(released = i);
    }
    // Levers still held are pressed again after the releases, so that a PointerUp from one lever
    // is not the last event while another is held.
    if (released < 0) return;
    for (int i = 0; i < kSlots; ++i)
        if (slots_[static_cast<size_t>(i)].held) press(i, slots_[static_cast<size_t>(i)].value);
}

void LeverKeys::keepTouches() {
    for (int i = 0; i < kSlots; ++i) {
        Slider* s = lever(i);
        float& last = touched_[static_cast<size_t>(i)];
        if (!s || !s->isPressed()) {
            last = kRestValue;
            continue;
        }
        // A pressed slider found at exactly 0.5 after another value is treated as reset from
        // outside: one last seen at 0.8 goes back to 0.8 and sends its press again.
        if (s->value() == kRestValue && last != kRestValue) {
            s->setValue(last);
            fire(s, PointerEventType::PointerDown);
            continue;
        }
        last = s->value();
    }
}

void LeverKeys::press(int slot, float value) {
    Slider* s = lever(slot);
    slots_[static_cast<size_t>(slot)] = {true, value};
    // Set before the event so that listeners read the new value.
    s->setValue(value);
    fire(s, PointerEventType::PointerDown);
}

void LeverKeys::release(int slot) {
    slots_[static_cast<size_t>(slot)].held = false;
    fire(lever(slot), PointerEventType::PointerUp);
}

void LeverKeys::OnDisable() {
    // Without this a panel hidden mid-press would leave its levers held, as Update no longer runs
    // to release them.
    for (int i = 0; i < kSlots; ++i)
        if (slots_[static_cast<size_t>(i)].held && lever(i)) release(i);
    // Another panel may have published its list since; only this panel's own text is cleared.
    if (shownList_ != list()) return;
    shownList_.clear();
    ++listVersion_;
}

} // namespace gb
