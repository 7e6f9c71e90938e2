/*
 * Fades the on-screen driving controls in and out by what the player last used. Update looks for a
 * pointer press or driving input and keeps the result in keyboardDriving_. wanted() weighs that
 * flag against the platform and the mode, and Update moves the group's alpha one step towards the
 * answer. Start loads the mode from the preferences, and NextMode changes and stores it.
 */
#include "scripts/state/DesktopHudFade.h"

#include "platform/app/Platform.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/io/Prefs.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"
#include "scripts/GameKeys.h"

#include <algorithm>

namespace gb {
namespace {

constexpr float kTriggerPressed = 0.5f;

bool drivingInput() {
    if (Input::GetAxisRaw("Horizontal") != 0.0f || Input::GetAxisRaw("Vertical") != 0.0f) return true;
    if (Input::GetKey(Key::Space) || Input::GetKey(Key::GamepadA) || Input::GetKey(Key::GamepadB) || Input::GetKey(Key::GamepadX))
        return true;
    return Input::GetGamepadAxis(GamepadAxis::RightTrigger) > kTriggerPressed ||
           Input::GetGamepadAxis(GamepadAxis::LeftTrigger) > kTriggerPressed;
}

bool pointerPressed() {
    if (Input::GetMouseButtonDown(0)) return true;
    for (const Touch& t : Input::touches())
        if (t.phase == TouchPhase::Began) return true;
    return false;
}

} // namespace

GB_DEFINE_COMPONENT(DesktopHudFade)

void DesktopHudFade::describe(TypeInfo<DesktopHudFade>& t) {
    t.field("group", &DesktopHudFade::group, "on the driving controls");
    t.field("modeButton", &DesktopHudFade::modeButton, "shown on the desktop only");
    t.field("modeLabel", &DesktopHudFade::modeLabel);
    t.field("fadeSeconds", &DesktopHudFade::fadeSeconds, "seconds").range(0, 60).unit("s");
    t.method("NextMode", &DesktopHudFade::NextMode);
}

DesktopHudFade::Mode DesktopHudFade::StoredMode() {
    const int m = Prefs::GetInt(keys::pref::HudControls, Auto);
    // A stored number outside the modes, such as -1 or 3, reads as Auto; Label uses the mode as an
    // array index, so it must stay within 0 to 2.
    return m >= Auto && m < ModeCount ? static_cast<Mode>(m) : Auto;
}

std::string DesktopHudFade::Label(Mode m) {
    static const char* const kNames[ModeCount] = {"auto", "always", "never"};
    return std::string("On-screen controls: ") + kNames[m];
}

void DesktopHudFade::Start() {
    mode_ = StoredMode();
    showLabel();
    if (modeButton) modeButton->SetActive(!Platform::IsMobile());
}

void DesktopHudFade::NextMode() {
    // The modulo wraps the last mode to the first: Never is 2, and (2 + 1) % 3 gives 0, Auto.
    mode_ = static_cast<Mode>((mode_ + 1) % ModeCount);
    Prefs::SetInt(keys::pref::HudControls, mode_);
    showLabel();
}

void DesktopHudFade::showLabel() {
    if (modeLabel) modeLabel->text = Label(mode_);
}

bool DesktopHudFade::wanted() const {
    if (Platform::IsMobile() || mode_ == Always) return true;
    return mode_ == Auto && !keyboardDriving_;
}

// Unscaled time, so the controls answer while the game is paused too.
void DesktopHudFade::Update() {
    // A pointer press wins when both kinds of input arrive in one frame.
    if (pointerPressed()) keyboardDriving_ = false;
    else if (drivingInput()) keyboardDriving_ = true;
    if (!group) return;
    const float target = wanted() ? 1.0f : 0.0f;
    // With 0.3 seconds and a 0.03 second frame the step is 0.1; zero seconds gives a full step and
    // avoids the division.
    const float step = fadeSeconds > 0.0f ? Time::unscaledDeltaTime / fadeSeconds : 1.0f;
    group->alpha = group->alpha < target ? std::min(target, group->alpha + step) : std::max(target, group->alpha - step);
}

} // namespace gb
