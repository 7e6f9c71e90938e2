#pragma once
// Key: keyboard keys and gamepad buttons, as Input reports them. Android's back key
// arrives as Escape, so `GetKeyDown(Key::Escape)` is the back key on every platform.
#include <string_view>

namespace gb {

enum class Key : int {
    None = 0,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    Space, Return, Escape, Backspace, Tab, Delete, Insert, Home, End, PageUp, PageDown,
    UpArrow, DownArrow, LeftArrow, RightArrow,
    LeftShift, RightShift, LeftControl, RightControl, LeftAlt, RightAlt,
    Minus, Equals, Comma, Period, Slash,
    // Gamepad buttons, in the layout of SDL's game controller
    GamepadA, GamepadB, GamepadX, GamepadY, GamepadBack, GamepadStart,
    GamepadLeftShoulder, GamepadRightShoulder, GamepadLeftStick, GamepadRightStick,
    GamepadDpadUp, GamepadDpadDown, GamepadDpadLeft, GamepadDpadRight,
    Count
};

enum class GamepadAxis : int { LeftX, LeftY, RightX, RightY, LeftTrigger, RightTrigger, Count };

const char* KeyName(Key key);                 // "Space", "A", "UpArrow", "GamepadA"
Key KeyFromName(std::string_view name);       // any letter case; Key::None when unknown
const char* GamepadAxisName(GamepadAxis axis);   // "LeftX", ...
GamepadAxis GamepadAxisFromName(std::string_view name);   // GamepadAxis::Count when unknown

} // namespace gb
