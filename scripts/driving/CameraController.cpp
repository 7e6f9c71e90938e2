/*
 * Chooses which anchor of the active vehicle the two cameras aim at, and from what distance and
 * height. Cameras holds the vehicle's anchor parent and cam the current view, counted from 1. A
 * hand-over, the camera button and Reaim all end in aim(), which writes the choice into the follow
 * camera and the rig; the first two then cut the follow camera.
 */
#include "scripts/driving/CameraController.h"

#include "platform/cameras/FollowCamera.h"
#include "platform/cameras/VehicleCameraRig.h"
#include "platform/core/Log.h"
#include "scripts/GameKeys.h"
#include "scripts/driving/OrbitView.h"
#include "scripts/state/Gameconstant.h"

namespace gb {

GB_DEFINE_COMPONENT(CameraController)

void CameraController::describe(TypeInfo<CameraController>& t) {
    t.field("MainCam", &CameraController::MainCam, "main camera, carries FollowCamera");
    t.field("cam1", &CameraController::cam1);
    t.method("ChangeCam", &CameraController::ChangeCam);
    t.method("SetDefaultCamPos", &CameraController::SetDefaultCamPos);
}

namespace {
Transform* child(GameObject* obj, std::string_view name) { return obj ? obj->transform()->Find(name) : nullptr; }
} // namespace

void CameraController::Start() {
    GameObject* car = GameObject::FindWithTag(keys::tag::ActiveVehicle);
    // Level 7 leaves the rig's settings as the scene has them; level 10 gets its own distances
    // below.
    if (!car || Gameconstant::selectedlevel == 7) return;
    if (!cam1) return;
    cam1->target = car->transform();
    cam1->fixedTarget = child(car, "FixedTargetPos");
    if (Gameconstant::selectedlevel != 10) return;
    cam1->followDistance = 5.0f;
    cam1->followHeight = 3.0f;
    cam1->orbitDistance = 5.0f;
}

void CameraController::SetDefaultCamPos(GameObject* obj) {
    Transform* pos = child(obj, "CamerasPos");
    Cameras = pos ? pos->gameObject() : nullptr;
    // Views count from 1 and the table from 0, so view 2 is kViews[1]. cam is left as it was.
    aim(kViews[kDefaultView - 1]);
    if (FollowCamera* follow = MainCam ? MainCam->GetComponent<FollowCamera>() : nullptr) follow->Cut();
}

// A level that keeps the scene's follow camera at its start (level 1's tutorial zooms from
// it) hands no vehicle over until later: the button takes the active vehicle's views itself.
// The switch cuts: a damped swing between views passes through the sky.
void CameraController::ChangeCam() {
    if (!Cameras) takeActiveVehicle();
    cam = cam + 1;
    // With five views, 5 is followed by 1; with six, 5 leads to 6 and then 1.
    if (cam > viewCount()) cam = 1;
    aim(kViews[cam - 1]);
    if (FollowCamera* follow = MainCam ? MainCam->GetComponent<FollowCamera>() : nullptr) follow->Cut();
}

void CameraController::Reaim() {
    takeActiveVehicle();
    aim(kViews[cam - 1]);
}

void CameraController::takeActiveVehicle() {
    Transform* pos = child(GameObject::FindWithTag(keys::tag::ActiveVehicle), keys::name::CameraPositions);
    // When no anchors are found, the earlier vehicle's stay in use.
    if (pos) Cameras = pos->gameObject();
}

int CameraController::viewCount() const {
    // The sixth view looks at child 4, so it needs at least five children.
    return Cameras && Cameras->transform()->childCount() > 4 ? 6 : 5;
}

void CameraController::aim(const View& view) {
    if (!Cameras) {
        Log::WarnOnce("CameraController: no \"CamerasPos\" of an active vehicle");
        return;
    }
    Transform* anchor = Cameras->transform()->GetChild(view.anchor);
    if (!anchor) {
        Log::WarnOnce("CameraController: \"CamerasPos\" has fewer than four anchors");
        return;
    }
    if (FollowCamera* follow = MainCam ? MainCam->GetComponent<FollowCamera>() : nullptr) {
        follow->target = anchor;
        follow->distance = view.distance;
        follow->height = view.height;
    }
    // The rig takes only the anchor; the view's distance and height are for the follow camera.
    if (cam1) cam1->target = anchor;
    if (OrbitView* orbit = MainCam ? MainCam->GetComponent<OrbitView>() : nullptr) orbit->FollowAgain();
}

} // namespace gb
