#pragma once
// DesktopHudFade: on the desktop, the on-screen driving controls step aside for a player at
// the keyboard. In "auto" they fade out at the first keyboard or gamepad driving input and
// come back at the next pointer press; "always" keeps them, "never" hides them. The choice
// is kept in the preferences. Touch platforms always show them. Only the group's alpha
// changes: which controls are shown stays the level's business.
#include "platform/reflect/TypeRegistry.h"

#include <string>

namespace gb {

class CanvasGroup;
class Text;

class DesktopHudFade : public Component {
    GB_COMPONENT(DesktopHudFade, Component)
public:
    enum Mode { Auto, Always, Never, ModeCount };

    Ref<CanvasGroup> group;         // on the driving controls
    Ref<GameObject> modeButton;     // the settings button, shown on the desktop only
    Ref<Text> modeLabel;            // its label
    float fadeSeconds = 0.3f;       // seconds from shown to clear

    void Start() override;
    void Update() override;
    // Auto, then always, then never; bound to the settings button.
    void NextMode();

    static Mode StoredMode();
    static std::string Label(Mode m);

private:
    bool wanted() const;            // whether the controls should show now
    void showLabel();

    Mode mode_ = Auto;
    bool keyboardDriving_ = false;
};

} // namespace gb
