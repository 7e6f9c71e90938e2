#include "scripts/machines/earth/DumperGauge.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "scripts/machines/earth/DumperTruckWorking.h"
#include "scripts/machines/earth/LostLoad.h"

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
}

// The joints close at their upper limit and open toward the lower one.
float DumperGauge::Opened(const GameObject* joint, const tools::JointRow& row) {
    if (!joint) return 0.0f;
    const double x = tools::RotationPart(joint, row.tested);
    return static_cast<float>(std::clamp((row.upper - x) / (row.upper - row.lower), 0.0, 1.0));
}

std::string DumperGauge::Line(int loads) {
    if (loads <= 0) return "BED: EMPTY";
    return "BED: " + std::to_string(loads) + (loads == 1 ? " LOAD" : " LOADS");
}

int DumperGauge::loadsInBed() const {
    glm::vec3 lo, hi;
    if (!LostLoad::BoundsOf(bed.get(), lo, hi)) return 0;
    int n = 0;
    for (Transform* t : loads->transform()->children())
        if (t->gameObject()->activeInHierarchy() && LostLoad::InBed(t->position(), lo, hi)) ++n;
    return n;
}

void DumperGauge::Update() {
    if (!tools::IsActiveMachine(bed.get())) return;
    if (bedGauge) bedGauge->setFillAmount(Opened(bed.get(), DumperTruckWorking::kBed));
    if (barGauge) barGauge->setFillAmount(Opened(bar.get(), DumperTruckWorking::kBar));
    if (mark && loads && loads->activeInHierarchy()) mark->text = Line(loadsInBed());
}

} // namespace gb
