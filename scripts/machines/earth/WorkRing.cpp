/*
 * Polls the driller's or cutter's work time each frame and feeds it to a ring, a text line and the
 * level's goal count. It keeps no progress of its own, so a restart in the tool shows at once.
 */
#include "scripts/machines/earth/WorkRing.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "scripts/GameKeys.h"
#include "scripts/machines/MachineTools.h"
#include "scripts/machines/earth/DrillerWorking.h"
#include "scripts/machines/earth/cutterworking.h"
#include "scripts/state/GoalCounter.h"

#include <cmath>

namespace gb {

GB_DEFINE_COMPONENT(WorkRing)

void WorkRing::describe(TypeInfo<WorkRing>& t) {
    t.field("ring", &WorkRing::ring, "radial fill beside the work button");
    t.field("rockLine", &WorkRing::rockLine, "says whether the tool is on the rock");
    t.field("tool", &WorkRing::tool, "the tool's name in the rock line");
    t.field("boom", &WorkRing::boom, "the machine's boom joint");
}

// The boom only matters off the rock: once it is down the hint changes from lowering it to driving
// up.
std::string WorkRing::RockLine(const std::string& tool, bool onRock, bool boomDown) {
    if (onRock) return tool + " ON THE ROCK";
    return tool + (boomDown ? " OFF THE ROCK\ndrive up to the rock" : " OFF THE ROCK\nJ lowers the boom");
}

bool WorkRing::onRock() const {
    if (const auto* d = gameObject()->GetComponent<DrillerWorking>()) return d->drilling();
    if (const auto* c = gameObject()->GetComponent<cutterworking>()) return c->cutting();
    return false;
}

// The driller is asked first, so it wins if both tools are present. Without either, both outputs
// are left untouched.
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
    // A work time of zero would divide by zero in the ring's fill.
    if (!progress(worked, needed) || needed <= 0.0f) return;
    if (ring) ring->setFillAmount(worked / needed);
    // An x part of -0.0095 counts as down and -0.05 does not; an unset boom counts as raised.
    const bool boomDown = boom && tools::RotationPart(boom.get(), tools::Part::X) >= kBoomDown;
    if (rockLine) rockLine->text = RockLine(tool, onRock(), boomDown);
    // Rounding down keeps the count from running ahead: 9.7 of 10 seconds reads 9 / 10, though the
    // ring stands at 0.97.
    GoalCounter::Report(static_cast<int>(std::floor(worked)), static_cast<int>(std::ceil(needed)), kCountTitle);
}

} // namespace gb
