#pragma once
// TutorialScript: the two hints of level 1 on the player's vehicle. Driving through a hint
// trigger ("cointut", "drumtut") slows time to half, hides the driving controls, swings the
// follow camera to what the hint is about and holds it there (a cut, from `shotDistance`
// behind and `shotHeight` above the hint's view point, so the shot looks down on the
// machine, the load and the gap rather than the vehicle's own view offsets), shows the hint panel for 2 s, then
// gives everything back. Each trigger is destroyed on first contact.
//
// A hint ends early, with everything given back, when the vehicle is switched off (a hand-over),
// and the camera returns to the view it had, or to the active vehicle's current view when the
// vehicle changed meanwhile.
//
// Hints act on the plays of story level 1 until it is won ("levelno" below 2), and, as
// before, while the older record "LevelNo" is 1.
#include "platform/reflect/TypeRegistry.h"

namespace gb {

class CameraController;
class FollowCamera;

class TutorialScript : public Component {
    GB_COMPONENT(TutorialScript, Component)
public:
    static constexpr float kZoomStop = 4.0f;          // metres: the zoom-in ends below it
    static constexpr float kZoomStep = 0.1f;          // metres per frame

    Ref<FollowCamera> target;          // the camera the hints turn and zoom
    Ref<GameObject> maincam;           // hidden while the hint view shows
    Ref<GameObject> controls, technometer, nitrobar;
    Ref<GameObject> coin;              // looked at by the coin hint
    Ref<GameObject> coinpickDialoge;   // its panel
    Ref<GameObject> drumPos;           // looked at by the drum hint
    Ref<GameObject> shootDrumDialoge;  // its panel
    Ref<CameraController> cameras;     // gives the active vehicle's view back after a hint
    float shotDistance = 12.0f;        // metres behind a hint's view point
    float shotHeight = 8.0f;           // metres above it

    // Whether the hints act now.
    static bool HintsActive();

    void OnTriggerEnter(Collider* other) override;
    void Update() override;
    void OnDisable() override;

    void ControlDisable();
    void ControlEnable();
    void PauseVehicle() {}
    void ResumeVehicle() {}

    bool zooming() const { return changedistance; }

private:
    void hint(GameObject* trigger, GameObject* lookAt, GameObject* panel);
    Routine ShowsecondCame(Ref<GameObject> obj, Ref<GameObject> obj1);
    Routine DisableDialoge(Ref<GameObject> obj);
    void follow(Transform* t);
    void finishHint();
    void restoreCamera();

    bool changedistance = false;
    int hints_ = 0;                    // hints running
    Ref<GameObject> panel_;            // the panel of the last hint started
    Ref<Transform> savedTarget_;       // the follow camera before the first running hint
    float savedDistance_ = 0.0f;
    float savedHeight_ = 0.0f;
};

} // namespace gb
