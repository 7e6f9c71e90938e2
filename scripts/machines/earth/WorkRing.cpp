#include "scripts/machines/earth/WorkRing.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"
#include "scripts/GameKeys.h"
#include "scripts/machines/earth/DrillerWorking.h"
#include "scripts/machines/earth/cutterworking.h"
#include "scripts/state/GoalCounter.h"

#include <cmath>

namespace gb {

GB_DEFINE_COMPONENT(WorkRing)

void WorkRing::describe(TypeInfo<WorkRing>& t) { t.field("ring", &WorkRing::ring, "radial fill beside the work button"); }

bool WorkRing::progress(float& worked, float& needed) const {
    if (const auto* d = gameObject()->GetComponent<DrillerWorking>()) {
        worked = d->workedSeconds();
        needed = d->workSeconds();
        return true;
    }
    if (const auto* c = gameObject()->GetComponent<cutterworking>()) {
        worked = c->workedSeconds();
        needed = c->workSeconds();
        return true;
    }
    return false;
}

void WorkRing::Update() {
    if (!CompareTag(keys::tag::ActiveVehicle)) return;
    float worked = 0.0f, needed = 0.0f;
    if (!progress(worked, needed) || needed <= 0.0f) return;
    if (ring) ring->setFillAmount(worked / needed);
    GoalCounter::Report(static_cast<int>(std::floor(worked)), static_cast<int>(std::ceil(needed)));
}

} // namespace gb
