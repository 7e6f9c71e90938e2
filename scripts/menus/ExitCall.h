#pragma once
// ExitCall: the back key (Escape, Android's back) or the menu's Exit button opens the exit
// confirmation once; its buttons quit or close it. An open settings panel takes the back key
// first and closes.
#include "platform/reflect/TypeRegistry.h"

namespace gb {

class SoundManager;

class ExitCall : public Component {
    GB_COMPONENT(ExitCall, Component)
public:
    Ref<GameObject> dialog_exit;         // the exit confirmation panel
    Ref<SoundManager> refSoundManager;   // plays the click

    void Update() override;
    void ask();
    void quit();
    void no();
};

} // namespace gb
