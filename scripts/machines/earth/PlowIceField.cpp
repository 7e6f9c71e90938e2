/*
 * Enabling this object overwrites the plow's current field and both of its heaps, so a later field
 * replaces an earlier one, and nothing is put back when this object is disabled.
 */
#include "scripts/machines/earth/PlowIceField.h"

#include "scripts/machines/earth/plowTruckWorking.h"

namespace gb {

GB_DEFINE_COMPONENT(PlowIceField)

void PlowIceField::describe(TypeInfo<PlowIceField>& t) {
    t.field("plow", &PlowIceField::plow, "the plow truck's task");
    t.field("icedheri1", &PlowIceField::icedheri1, "ice heap shown when the field is cleared");
    t.field("icedheri2", &PlowIceField::icedheri2, "ice heap shown when the field is cleared");
}

void PlowIceField::OnEnable() {
    if (!plow) return;
    plow->plowice = gameObject();
    plow->icedheri1 = icedheri1;
    plow->icedheri2 = icedheri2;
}

} // namespace gb
