/*
 * Maps keys and gamepad axes to text names and back through two tables indexed by enum value. Enum
 * to name is a bounds-checked lookup; name to enum is a linear scan that ignores letter case, so a
 * printed key name in any case parses back to the same value.
 */
#include "platform/input/Key.h"

#include <array>
#include <cctype>

namespace gb {
namespace {

// Must follow enum Key entry for entry: Key::A is 1, so "A" sits at index 1. A name left out
// shifts those after it and leaves a null pointer at the end.
constexpr std::array<const char*, static_cast<size_t>(Key::Count)> kKeyNames = {
    "None",
    "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M", "N", "O", "P", "Q", "R", "S", "T", "U", "V",
    "W", "X", "Y", "Z",
    "Alpha0", "Alpha1", "Alpha2", "Alpha3", "Alpha4", "Alpha5", "Alpha6", "Alpha7", "Alpha8", "Alpha9",
    "F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10", "F11", "F12",
    "Space", "Return", "Escape", "Backspace", "Tab", "Delete", "Insert", "Home", "End", "PageUp", "PageDown",
    "UpArrow", "DownArrow", "LeftArrow", "RightArrow",
    "LeftShift", "RightShift", "LeftControl", "RightControl", "LeftAlt", "RightAlt",
    "Minus", "Equals", "Comma", "Period", "Slash",
    "GamepadA", "GamepadB", "GamepadX", "GamepadY", "GamepadBack", "GamepadStart",
    "GamepadLeftShoulder", "GamepadRightShoulder", "GamepadLeftStick", "GamepadRightStick",
    "GamepadDpadUp", "GamepadDpadDown", "GamepadDpadLeft", "GamepadDpadRight",
};

constexpr std::array<const char*, static_cast<size_t>(GamepadAxis::Count)> kAxisNames = {
    "LeftX", "LeftY", "RightX", "RightY", "LeftTrigger", "RightTrigger"};

bool equalsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    // The unsigned char casts matter because tolower is undefined for negative char values.
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

} // namespace

const char* KeyName(Key key) {
    // A negative value becomes a huge size_t, so one upper bound check covers both ends.
    const auto i = static_cast<size_t>(key);
    return i < kKeyNames.size() ? kKeyNames[i] : "None";
}

Key KeyFromName(std::string_view name) {
    for (size_t i = 1; i < kKeyNames.size(); ++i)
        if (equalsIgnoreCase(name, kKeyNames[i])) return static_cast<Key>(i);
    return Key::None;
}

const char* GamepadAxisName(GamepadAxis axis) {
    const auto i = static_cast<size_t>(axis);
    return i < kAxisNames.size() ? kAxisNames[i] : "None";
}

GamepadAxis GamepadAxisFromName(std::string_view name) {
    for (size_t i = 0; i < kAxisNames.size(); ++i)
        if (equalsIgnoreCase(name, kAxisNames[i])) return static_cast<GamepadAxis>(i);
    // Count marks failure because value 0 is a real axis, LeftX.
    return GamepadAxis::Count;
}

} // namespace gb
