#pragma once
// CameraController: aims the follow camera and the vehicle camera rig at the active
// vehicle's camera anchors and steps through five views with the HUD's camera button.
// It moves no camera itself.
#include "platform/reflect/TypeRegistry.h"

namespace gb {

class FollowCamera;
class VehicleCameraRig;

class CameraController : public Component {
    GB_COMPONENT(CameraController, Component)
public:
    struct View {
        int anchor;       // child of "CamerasPos"
        float distance;   // follow camera, metres
        float height;     // follow camera, metres
    };
    // Views 1 to 5, in ring order, and a sixth for a vehicle with a fifth anchor (a crane's hook).
    static constexpr View kViews[6] = {{0, 10, 3}, {1, 1, 0.2f}, {2, 5, 1}, {3, 5, 1}, {0, 10, 9}, {4, 3, 9}};
    static constexpr int kDefaultView = 2;

    Ref<GameObject> MainCam;        // carries the FollowCamera
    Ref<VehicleCameraRig> cam1;

    void Start() override;
    // Points both cameras at view 2 of a vehicle that has just become active, cut; the
    // camera button's ring goes on from the view before it.
    void SetDefaultCamPos(GameObject* obj);
    void ChangeCam();
    // Aims both cameras at the current view of the active vehicle again.
    void Reaim();

    int currentView() const { return cam; }
    GameObject* cameras() const { return Cameras.get(); }

private:
    void aim(const View& view);
    void takeActiveVehicle();
    int viewCount() const;

    int cam = kDefaultView;         // 1..5
    Ref<GameObject> Cameras;        // active vehicle's "CamerasPos"
};

} // namespace gb
