#include "scripts/driving/WrongWayDetector.h"

#include "platform/physics/Collider.h"
#include "scripts/state/Constants.h"

namespace gb {

GB_DEFINE_COMPONENT(WrongWayDetector)

void WrongWayDetector::describe(TypeInfo<WrongWayDetector>& t) { t.field("wrongway", &WrongWayDetector::wrongway); }

void WrongWayDetector::Start() {
    direction = 0.0f;
    isVisited = true;
}

void WrongWayDetector::OnTriggerStay(Collider* other) {
    if (!other) return;
    direction = glm::dot(other->transform()->forward(), transform()->forward());
    const bool wrong = direction < 0.0f;
    if (wrongway) wrongway->SetActive(wrong);
    Constants::wrongwaycheck = wrong;
}

} // namespace gb
