/*
 * While the dumper is the active machine, each frame turns the bed and bar rotations into gauge
 * fills from 0 to 1, then sorts the carried bodies by position into those in the bed and those on
 * the pad. The bed count feeds the panel's line and the tipping notice, and the pad count goes to
 * the goal counter. Bodies are recounted each frame, so one that slides off the pad lowers the
 * count again.
 */
#include "scripts/machines/earth/DumperGauge.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "scripts/machines/earth/DumperTruckWorking.h"
#include "scripts/machines/earth/LostLoad.h"
#include "scripts/state/GoalCounter.h"
#include "scripts/state/TimedNotice.h"

#include <algorithm>

namespace gb {

GB_DEFINE_COMPONENT(DumperGauge)

void DumperGauge::describe(TypeInfo<DumperGauge>& t) {
    t.field("bed", &DumperGauge::bed, "bed joint");
    t.field("bar", &DumperGauge::bar, "rear bar joint");
    t.field("bedGauge", &DumperGauge::bedGauge, "fills as the bed tips");
    t.field("barGauge", &DumperGauge::barGauge, "fills as the bar swings up");
    t.field("loads", &DumperGauge::loads, "the carried bodies are its children");
    t.field("mark", &DumperGauge::mark, "the panel's name line");
    t.field("zone", &DumperGauge::zone, "the pad the loads belong on");
    t.field("notice", &DumperGauge::notice, "the HUD's notice line");
}

// The joints close at their upper limit and open toward the lower one.
float DumperGauge::Opened(const GameObject* joint, const tools::JointRow& row) {
    if (!joint) return 0.0f;
    const double x = tools::RotationPart(joint, row.tested);
    // With limits of -0.4 and 0, a reading of -0.1 gives 0.1 / 0.4, a quarter open. The clamp is
    // needed because a joint may end one step past its limit.
    return static_cast<float>(std::clamp((row.upper - x) / (row.upper - row.lower), 0.0, 1.0));
}

std::string DumperGauge::Line(int loads) {
    if (loads <= 0) return "BED: EMPTY";
    return "BED: " + std::to_string(loads) + (loads == 1 ? " LOAD" : " LOADS");
}

const char* DumperGauge::TipLine(int loads, float barOpened) {
    // Null means there is nothing to say: tipping an empty bed brings no notice.
    if (loads <= 0) return nullptr;
    return barOpened < kBarOpenEnough ? kBarShutLine : kTipLine;
}

int DumperGauge::loadsInBed() const {
    glm::vec3 lo, hi;
    // Without bounds for the bed no load can be placed in it, so the count is 0. The loop below
    // relies on Update having checked that loads is set.
    if (!LostLoad::BoundsOf(bed.get(), lo, hi)) return 0;
    int n = 0;
    for (Transform* t : loads->transform()->children())
        if (t->gameObject()->activeInHierarchy() && LostLoad::InBed(t->position(), lo, hi)) ++n;
    return n;
}

int DumperGauge::loadsOnPad() const {
    glm::vec3 bedLo, bedHi, lo, hi;
    if (!LostLoad::BoundsOf(bed.get(), bedLo, bedHi) || !LostLoad::BoundsOf(zone.get(), lo, hi)) return 0;
    int n = 0;
    for (Transform* t : loads->transform()->children()) {
        const glm::vec3 p = t->position();
        // A body still in the bed is skipped, so driving a full dumper onto the pad delivers
        // nothing until it tips.
        if (!t->gameObject()->activeInHierarchy() || LostLoad::InBed(p, bedLo, bedHi)) continue;
        if (p.x >= lo.x && p.x <= hi.x && p.z >= lo.z && p.z <= hi.z) ++n;
    }
    return n;
}

void DumperGauge::sayWhileTipping(int inBed, float bedOpened, float barOpened) {
    // Compares with the last call's value, so a notice needs the bed to open by more than
    // kRisingStep since then; a bed held still or closing stays silent.
    const bool rising = bedOpened > lastBed_ + kRisingStep;
    lastBed_ = bedOpened;
    if (!rising) return;
    if (const char* line = TipLine(inBed, barOpened)) TimedNotice::Say(notice.get(), line, kNoticeSeconds);
}

void DumperGauge::Update() {
    if (!tools::IsActiveMachine(bed.get())) return;
    const float bedOpened = Opened(bed.get(), DumperTruckWorking::kBed);
    const float barOpened = Opened(bar.get(), DumperTruckWorking::kBar);
    if (bedGauge) bedGauge->setFillAmount(bedOpened);
    if (barGauge) barGauge->setFillAmount(barOpened);
    // The gauges are already set by now, as they need only the joints; everything below needs the
    // carried bodies.
    if (!loads || !loads->activeInHierarchy()) return;
    const int inBed = loadsInBed();
    if (mark) mark->text = Line(inBed);
    if (zone) GoalCounter::Report(loadsOnPad(), loads->transform()->childCount(), kPadTitle);
    sayWhileTipping(inBed, bedOpened, barOpened);
}

} // namespace gb
