#pragma once
// WrongWayDetector: a trigger along a route. While the active vehicle ("Maincar") stays
// inside facing against the route's forward axis, the wrong-way sign shows and
// Constants::wrongwaycheck is set; both are cleared when it leaves. Other bodies (bullets,
// pieces, barrels) are not looked at, so they cannot refuse a win.
#include "platform/reflect/TypeRegistry.h"

namespace gb {

class WrongWayDetector : public Component {
    GB_COMPONENT(WrongWayDetector, Component)
public:
    Ref<GameObject> wrongway;   // the HUD's wrong-way sign

    void Start() override;
    void OnTriggerStay(Collider* other) override;
    void OnTriggerExit(Collider* other) override;

    float alignment() const { return direction; }

private:
    void show(bool wrong);

    bool isVisited = false;
    float direction = 0.0f;     // cosine between the vehicle's heading and the route's
};

} // namespace gb
