/*
 * Scales reference coordinates to the current screen, each axis by its own ratio, and polls the
 * back key.
 */
#include "scripts/driving/Utils_New.h"

#include "platform/input/Input.h"
#include "platform/ui/Screen.h"

namespace gb {

// An x of 400 on a screen 1600 pixels wide gives 800; the two 100s cancel out.
float Utils_New::getX(float valX) { return valX / 800.0f * 100.0f / 100.0f * static_cast<float>(Screen::width); }
float Utils_New::getY(float valY) { return valY / 480.0f * 100.0f / 100.0f * static_cast<float>(Screen::height); }

bool Utils_New::isBackKeyPressed() const { return Input::GetKeyDown(Key::Escape); }

} // namespace gb
