#pragma once
// OrbitView: lets a drag on the play area orbit the gameplay camera. Until a drag, the follow
// camera of the vehicle views (CameraController) places the main camera. The first drag that
// FreeRotateCamera takes (on the free band of the screen, over no control) hands the camera
// to it, aimed at what the follow camera was looking at, until the view changes: the camera
// button or a vehicle hand-over gives the camera back to the follow camera (kept swung, it
// looked past the new machine and the button seemed dead).
//
//   { "type": "OrbitView", "orbit": "#mainCamera", "follow": "#mainCamera" }
#include "platform/reflect/TypeRegistry.h"

namespace gb {

class FollowCamera;
class FreeRotateCamera;

class OrbitView : public Component {
    GB_COMPONENT(OrbitView, Component)
public:
    Ref<FreeRotateCamera> orbit;
    Ref<FollowCamera> follow;

    void Update() override;

    bool orbiting() const { return orbiting_; }
    // The follow camera places the camera again, cut to its view.
    void FollowAgain();

private:
    bool orbiting_ = false;
};

} // namespace gb
