#pragma once
// DesktopControls: keys and a gamepad press the gameplay HUD's own on-screen controls, so
// they reach exactly the handlers the touch controls are bound to. A key presses its
// control (pointer down) and releases it (pointer up, then click) like a finger, through
// the control's own handlers and without a pointer ray: a driving control answers its key
// while it is shown, also when covered or faded out. A release always reaches what was
// pressed; a held pedal lets go while its control is hidden and is pressed again when it
// shows while its key is still down. Pause answers only while a finger could
// reach it (shown and topmost under its centre), so a result panel in front blocks it.
// Steering needs no control: the vehicle reads the "Horizontal" axis on the desktop. The
// left bumper is left free: held, it turns the right stick to levers 3 and 4 (LeverKeys).
//
//   W / Up / right trigger / A   accelerator      C / Y                  camera
//   S / Down / left trigger / B  reverse          H / left stick click   horn
//   Space / X                    brake            L / right bumper       lights
//   P / Escape / Start           pause, or resume while the pause panel shows
//   F / Left Ctrl / D-pad up     fire (the combat level's fire button)
//   E / D-pad down               work: holds the first shown of `tools` (drill, saw)
//   V / Back                     recover: back on the wheels where the machine last stood
// C while the camera button is hidden (a stop or a hint holds the view) says so in `notice`.
#include "platform/input/Key.h"
#include "platform/reflect/TypeRegistry.h"

#include <array>
#include <vector>

namespace gb {

class Text;

class DesktopControls : public Component {
    GB_COMPONENT(DesktopControls, Component)
public:
    enum Control { Accelerator, Reverse, Brake, Camera, Horn, Lights, Pause, Fire, Work, Recover, Submit, ControlCount };

    // The HUD's on-screen controls, each the object that takes the pointer
    Ref<GameObject> accelerator, reverse, brake, cameraButton, horn, lights, pause;
    Ref<GameObject> recover;       // puts the machine back on its wheels
    Ref<GameObject> submit;        // ends a delivery level when it shows
    Ref<Text> notice;              // short line top centre: a key whose control is held back now
    Ref<GameObject> resume;        // on the pause panel
    Ref<GameObject> fire;          // the combat level's fire button; none elsewhere
    std::vector<Ref<GameObject>> tools;   // the machines' hold-to-work buttons; at most one shows
    Ref<GameObject> pausePanel;    // while shown, the pause keys press `resume`
    Ref<Text> keysText;            // gets the key list on the desktop; hidden on touch platforms

    void Start() override;
    void Update() override;
    void OnDisable() override;

    // The list written into keysText; the fire and work keys only where their buttons are.
    static std::string KeyList(bool withFire = false, bool withWork = false);
    static constexpr const char* kCameraHeld = "The camera is held here: it comes back with the controls.";
    static constexpr float kNoticeSeconds = 2.5f;
    // Whether a finger could press that control now.
    static bool Reachable(GameObject* control);

private:
    GameObject* targetOf(Control c) const;
    GameObject* shownTool() const;
    bool held(Control c) const;
    bool pressable(Control c, GameObject* target) const;
    void press(Control c);
    void release(Control c);
    void follow(Control c);
    void writeKeys();

    struct Held {
        bool down = false;
        Ref<GameObject> pressed;   // what the press went to; its release goes there too
    };
    std::array<Held, ControlCount> state_{};
    int keysVersion_ = -1;         // the lever list written into keysText
};

} // namespace gb
