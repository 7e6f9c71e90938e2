#pragma once
// HookView: a crane's extra camera anchor, kept on its hook and turned with the slewing upper
// part, so the follow camera's view of it (behind and above) looks down the cable at the load.
// It sits as the fifth child of the crane's "CamerasPos": the C key's cycle takes it in after
// the four views every vehicle has.
#include "platform/reflect/TypeRegistry.h"

namespace gb {

class HookView : public Component {
    GB_COMPONENT(HookView, Component)
public:
    Ref<GameObject> hook;
    Ref<GameObject> heading;       // the slewing part whose yaw the view takes

    void Update() override;
};

} // namespace gb
