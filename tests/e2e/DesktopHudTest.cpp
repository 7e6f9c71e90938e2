// The desktop's on-screen driving controls step aside at the keyboard and come back at the
// next pointer press; the choice on the pause panel is kept.
#include "e2e/GameplayWorld.h"

#include "platform/app/Platform.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"
#include "scripts/state/DesktopHudFade.h"

namespace gb::test {
namespace {

class DesktopHud : public GameplayWorld {
protected:
    // Fading changes this opacity and leaves the object active, so Shown cannot tell a faded
    // control from a visible one.
    float alpha() { return Obj("DrivingControls")->GetComponent<CanvasGroup>()->alpha; }
    // Six frames down and thirty after release: a fade has 36 frames to finish, which the exact
    // comparisons with 0 and 1 rely on.
    void key(Key k) {
        Input::PushKey(k, true);
        Step(6);
        Input::PushKey(k, false);
        Step(30);
    }
    // Presses a fixed point instead of using Tap, so no reachable control is needed under the
    // pointer.
    void click() {
        Input::PushMouseButton(0, true, {640, 400});
        Step();
        Input::PushMouseButton(0, false, {640, 400});
        Step(30);
    }
};

TEST_F(DesktopHud, DrivingKeysFadeTheControlsOutAndAPointerPressBringsThemBack) {
    Play(2);
    EXPECT_EQ(alpha(), 1.0f);
    key(Key::UpArrow);
    EXPECT_EQ(alpha(), 0.0f);
    EXPECT_TRUE(Shown("Accelerator")) << "faded, not hidden";
    click();
    EXPECT_EQ(alpha(), 1.0f);
}

TEST_F(DesktopHud, TheModeButtonCyclesAndTheChoiceSurvivesARestart) {
    Play(2);
    auto* fade = Obj("GameController")->GetComponent<DesktopHudFade>();
    fade->NextMode();
    const Text* label = Obj("HudModeButton")->transform()->GetChild(0)->gameObject()->GetComponent<Text>();
    EXPECT_EQ(label->text, DesktopHudFade::Label(DesktopHudFade::Always));
    key(Key::UpArrow);
    EXPECT_EQ(alpha(), 1.0f) << "always";
    fade->NextMode();
    // Reload and a second Play stand in for a restart. No key is pressed afterwards, so only the
    // stored mode can take the controls away.
    Prefs::Reload();
    Play(2);
    Step(30);
    EXPECT_EQ(alpha(), 0.0f) << "never, after a restart";
}

TEST_F(DesktopHud, TouchPlatformsAlwaysShowTheControls) {
    // Set before Play so that the scene starts on this platform. Both the stored Never and the
    // driving key must then leave the opacity at 1.
    Platform::SetCurrent(Platform::Kind::Android);
    Prefs::SetInt("hudControls", DesktopHudFade::Never);
    Play(2);
    key(Key::UpArrow);
    EXPECT_EQ(alpha(), 1.0f);
    EXPECT_FALSE(Shown("HudModeButton"));
}

} // namespace
} // namespace gb::test
