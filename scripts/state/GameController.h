#pragma once
// GameController: the gameplay HUD's buttons. Pedal buttons write the throttle, brake and
// gear flags of the active vehicle's CarController; the rest toggle the headlights, sound
// the horn, work the gear indicator and the pause, rate-us and information panels, and
// restart, advance or leave the level.
#include "platform/reflect/TypeRegistry.h"

namespace gb {

class CarController;
class SoundManager;

class GameController : public Component {
    GB_COMPONENT(GameController, Component)
public:
    Ref<GameObject> pausedialog;
    Ref<GameObject> rateusdialoge;
    Ref<SoundManager> sound1;
    Ref<GameObject> gearup;           // gear indicator images
    Ref<GameObject> geardown;
    Ref<GameObject> gearNeutral;
    Ref<GameObject> ObjectiveDialoge; // information panels, each closed by its own button
    Ref<GameObject> stopdialoge;
    Ref<GameObject> liftFromtrain;
    Ref<GameObject> liftFromStation;

    Ref<CarController> carscript;     // driven by the pedal buttons; set by code
    int gearno = 1;                   // gear indicator state

    void Start() override;

    // Binding to the active vehicle
    void GetCarController();
    void SetControllers(GameObject* obj);

    // Driving buttons: presses while Constants::gameStart, releases always
    void AccelerationStart();
    void AccelerationStop();
    void ReverseStart();
    void ReverseStop();
    void ApplyBreak();
    void RemoveBreak();

    // Other vehicle buttons
    void Headlights();
    void hornclicked();
    void ResetBike();

    // Gear indicator
    void GearBack();
    void GearNeutral();
    void GearForward();

    // Panels and level navigation
    void pausebtnClicked();
    void ResumebtnClicked();
    void PauseRestartbtnClicked();
    void RestartbtnClicked();
    void MainMenubtnClicked();
    void NextLevelBtnClicked();
    void ObjectiveDialogeOff();
    void StopTrainDialoge();
    void LiftFromTrain();
    void LiftFromStation();

private:
    void click();
    void showGear(bool up, bool down, bool neutral);

    bool gasHeld_ = false;            // pedals held now, carried over at a hand-over
    bool reverseHeld_ = false;
    bool brakeHeld_ = false;
};

} // namespace gb
