#pragma once
// streamWorking: shows the road roller's control panel only while the roller is the
// active vehicle (tagged "Maincar").
#include "platform/reflect/TypeRegistry.h"

namespace gb {

class streamWorking : public Component {
    GB_COMPONENT(streamWorking, Component)
public:
    Ref<GameObject> StreamBody;         // the roller
    Ref<GameObject> StreamController;   // its control panel

    void Update() override;
    void OnDisable() override;
};

} // namespace gb
