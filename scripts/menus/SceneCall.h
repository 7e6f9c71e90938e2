#pragma once
// SceneCall: the menu buttons and the gameplay panel buttons that leave a level. Each
// handler loads its scene and, where the game wants one, shows an interstitial and reports
// an event; the control-mode choice buttons live here too.
#include "platform/reflect/TypeRegistry.h"

namespace gb {

class SoundManager;

class SceneCall : public Component {
    GB_COMPONENT(SceneCall, Component)
public:
    Ref<GameObject> img_btn;            // picture of the button controls
    Ref<GameObject> img_ster;           // picture of the steering-wheel controls
    Ref<GameObject> loading;            // loading screen shown while "GamePlay" loads; carries an Animation
    Ref<SoundManager> soundmanager;     // kept for the scenes; unused

    void Start() override;

    // Scene changes
    void MainMenucall();
    void MainMenucallPause();
    void MainMenucallComplete();
    void MainMenucallFail();
    void LevelSelectioncall();
    void LevelSelectioncallComplete();
    void VehicleSelectionCall();
    void ControlSceneCall();
    void CombatCall();            // the combat bonus level
    void LevelTemplatecall();    // the older ten-level template, for its site tasks
    void GamePlaycall();

    // Control-mode choice
    void butncntrl();
    void stercntrl();
    void tiltcntrl();

private:
    void showControls();
    Routine wait();
};

} // namespace gb
