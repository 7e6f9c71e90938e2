#pragma once
// MixerTruckParking: a parking zone of level 6 (a trigger with a marker, drawn by its own and
// its children's meshes). The truck's first arrival at any zone is the filling stop (truck
// frozen in place, controls hidden, mixture particles for 8 s, then the arrow turns to the
// final spot); the next arrival at any zone, the filling zone included, is the unloading
// stop, which ends the level. The progress is global, shared by every zone of the scene.
#include "platform/core/Routine.h"
#include "platform/reflect/TypeRegistry.h"

#include <string>

namespace gb {

class LookAt;
class Text;

class MixerTruckParking : public Component {
    GB_COMPONENT(MixerTruckParking, Component)
public:
    static constexpr float kFillingSeconds = 8.0f;   // until ReturnControls
    static constexpr float kEndingSeconds = 5.0f;    // unloading stop to the cut-scene
    static constexpr int kStops = 2;                 // filling and unloading, on the HUD's count
    static constexpr const char* kStopsLabel = "STOPS MADE";
    // Said on the notice line at each stop: what the stop does and what to do after it.
    static constexpr const char* kFillingNotice = "Filling the drum: wait for the controls.";
    static constexpr const char* kFilledNotice = "Drum full: follow the arrow to the green zone.";
    static constexpr const char* kUnloadingNotice = "Pouring the pillars: well done.";

    static bool once;    // the filling stop has happened
    static bool final;   // the unloading stop has not happened yet
    static int count;    // filling stops, 0 or 1
    static void ResetStatics();
    // While the truck fills or unloads: its drum turns faster then.
    static bool Pouring() { return pouring; }

    Ref<GameObject> sound_GP;             // gameplay sound object, hidden at completion
    Ref<GameObject> dialog_cmplt;         // level-complete panel
    Ref<GameObject> parkingPosition;      // where the truck is set at the filling stop
    Ref<GameObject> parkingPositionTwo;   // where the truck is set at the unloading stop
    Ref<GameObject> mixerTruck;           // its physics body is frozen and released
    Ref<LookAt> mixerArrow;               // the guidance arrow
    Ref<GameObject> finalParking;         // the final spot, hidden until ReturnControls
    Ref<GameObject> mixerTruckControls;   // the truck's driving controls
    Ref<GameObject> mixtureParticles;     // shown during the filling stop
    Ref<GameObject> finalMixtureParticles;// shown at the unloading stop
    Ref<GameObject> hidePillars;          // hidden when the ending starts
    Ref<GameObject> showCutscene;         // shown when the ending starts
    Ref<Text> notice;                     // says what each stop does
    Ref<GameObject> endingView;           // the camera watches the pour from behind it
    static constexpr float kEndingDistance = 13.0f;   // metres behind the ending view
    static constexpr float kEndingHeight = 4.0f;      // metres above it

    void Awake() override;
    void OnTriggerEnter(Collider* other) override;

    void fadein();
    void fadeout();
    void ReturnControls();
    Routine ShowLevelSixEnding();
    Routine complete();

private:
    void fillingStop(const std::string& truckName);
    void unloadingStop();
    // Brakes on, truck frozen at `spot`, zone marker and driving controls hidden.
    void holdTruck(const Ref<GameObject>& spot);
    // The main camera cuts to the ending view: the truck's own view ends against the pillars.
    void watchEnding();

    static bool pouring;
    // The zone that reset the progress for the running scene; null once that scene is gone,
    // so a zone shown later in the same scene (the final spot) does not reset it again.
    static Ref<GameObject> stateOwner;
};

} // namespace gb
