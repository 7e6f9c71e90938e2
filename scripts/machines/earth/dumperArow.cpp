/*
 * Counts material entering a trigger and, depending on the selected level, points a guidance arrow
 * at the dumper by setting its target.
 */
#include "scripts/machines/earth/dumperArow.h"

#include "platform/core/Log.h"
#include "platform/physics/Collider.h"
#include "scripts/GameKeys.h"
#include "scripts/driving/LookAt.h"
#include "scripts/state/Gameconstant.h"

#include <string>

namespace gb {

GB_DEFINE_COMPONENT(dumperArow)

void dumperArow::describe(TypeInfo<dumperArow>& t) {
    t.field("arrow_loader", &dumperArow::arrow_loader, "the loader's guidance arrow");
    t.field("arrow_sccoper", &dumperArow::arrow_sccoper, "the excavator's guidance arrow");
    t.field("dumper", &dumperArow::dumper, "what the arrows turn to");
}

void dumperArow::OnTriggerEnter(Collider* other) {
    GameObject* load = other ? other->gameObject() : nullptr;
    if (!load) return;
    Log::Debug("dumper arrow trigger, stones " + std::to_string(stone));
    const int level = Gameconstant::selectedlevel;
    if (level == 1 && load->CompareTag(keys::tag::Stone)) {
        // Entries are counted, not distinct stones. The seventh gives 7 > 7, which is false; the
        // eighth turns the arrow, and later ones set the same target again.
        ++stone;
        Log::Debug("stone " + std::to_string(stone));
        if (stone > kStonesBeforeDumper && arrow_loader) arrow_loader->target = dumper;
    }
    if ((level == 3 || level == 9) && load->CompareTag(keys::tag::Sand)) {
        // This count only feeds the log; the arrow is set at every sand entry.
        ++sand;
        Log::Debug("sand " + std::to_string(sand));
        if (arrow_sccoper) arrow_sccoper->target = dumper;
    }
}

} // namespace gb
