/*
 * Re-aims its transform at the target's transform each frame, and holds still without one.
 */
#include "scripts/driving/LookAt.h"

namespace gb {

GB_DEFINE_COMPONENT(LookAt)

void LookAt::describe(TypeInfo<LookAt>& t) { t.field("target", &LookAt::target); }

void LookAt::Update() {
    if (!target) return;
    transform()->LookAt(*target->transform());
}

} // namespace gb
