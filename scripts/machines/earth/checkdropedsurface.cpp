/*
 * Turns a ground contact of an untagged object into a level failure, provided an outcome handler
 * is set.
 */
#include "scripts/machines/earth/checkdropedsurface.h"

#include "platform/physics/Collider.h"
#include "scripts/GameKeys.h"
#include "scripts/state/GameCompleteScript.h"
#include "scripts/state/LevelEnding.h"

namespace gb {

GB_DEFINE_COMPONENT(checkdropedsurface)

void checkdropedsurface::describe(TypeInfo<checkdropedsurface>& t) { t.field("gamecond", &checkdropedsurface::gamecond); }

void checkdropedsurface::OnCollisionEnter(const Collision& c) {
    if (!c.gameObject || !c.gameObject->CompareTag(keys::tag::Ground) || !CompareTag(keys::tag::Untagged)) return;
    if (!gamecond) return;
    // The reason is recorded first, so that it is already in place when LevelFail runs.
    LevelEnding::Because("A dropped load hit the ground");
    gamecond->LevelFail();
}

} // namespace gb
