#pragma once
// GameManager: the gameplay level driver. At scene start it applies the control mode,
// shows the objective line and reports the level start; it owns the pause panel (pause,
// resume, restart, leave), the rate-us link and the objective panel, and pauses the game
// when the player comes back from outside it.
#include "platform/reflect/TypeRegistry.h"

namespace gb {

class Text;

class GameManager : public Component {
    GB_COMPONENT(GameManager, Component)
public:
    Ref<GameObject> dialog_pause;   // pause panel
    Ref<GameObject> steering;       // on-screen steering wheel
    Ref<GameObject> left_btn;
    Ref<GameObject> right_btn;
    Ref<GameObject> objctv1;        // objective panel
    Ref<GameObject> objctv2;        // carries the objective panel's Text
    Ref<Text> pauseObjective;       // the pause panel's line that repeats the objective

    void Start() override;
    void Update() override;
    void OnApplicationPause(bool pauseStatus) override;

    void PauseGame();
    void Play();
    void StartGame();
    void TruckSelection();
    void ControlSelection_Sequnce();
    void RestartFunPause();
    void RestartFunComplete();
    void RestartFunFail();
    void Game_play();
    void MainMenu();
    void ShowLevelOneObjective();
    void HideObjectiveDialog();
    void ok();
    void RateUslink();

    // The objective line of levels 2..10; null for any other level.
    static const char* ObjectiveText(int level);
    static constexpr const char* kLevelOneObjective =
        "Clear the construction site. Remove all the woods inside the marked area.";

    // Enter, Space, the driving and lever keys close a shown objective panel (as does starting
    // to play); the pause keys leave it for after the pause.
    static bool ObjectiveKeyDown();

private:
    bool objectiveBeforePause_ = false;   // the pause hides the objective panel; resuming brings it back
    Routine objective();
    void repeatObjective();
    void restoreObjective();
    bool playStarted() const;
    void applyControls();
    void setObjectiveText(const char* text);
};

} // namespace gb
