#pragma once
// WrongWayDetector: a trigger along a route. While a collider stays inside facing against
// the route's forward axis, the wrong-way sign shows and Constants::wrongwaycheck is set.
// Nothing is undone when it leaves: the last value holds.
#include "platform/reflect/TypeRegistry.h"

namespace gb {

class WrongWayDetector : public Component {
    GB_COMPONENT(WrongWayDetector, Component)
public:
    Ref<GameObject> wrongway;   // the HUD's wrong-way sign

    void Start() override;
    void OnTriggerStay(Collider* other) override;

    float alignment() const { return direction; }

private:
    bool isVisited = false;
    float direction = 0.0f;     // cosine between the collider's heading and the route's
};

} // namespace gb
