/*
 * Follows the excavator once the yellow spot is visible: turns the guidance arrow to the spot and,
 * if the machine stands there with the ending closed and the submit button shown, says the line.
 * Update runs as a chain of early returns, so nothing happens before the spot appears. saidHere_
 * holds the line back until the excavator has left the spot and come again.
 */
#include "scripts/machines/earth/ParkedNotice.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Text.h"
#include "scripts/driving/LookAt.h"
#include "scripts/state/TimedNotice.h"

#include <cmath>

namespace gb {

GB_DEFINE_COMPONENT(ParkedNotice)

void ParkedNotice::describe(TypeInfo<ParkedNotice>& t) {
    t.field("notice", &ParkedNotice::notice, "the HUD's notice line");
    t.field("excavator", &ParkedNotice::excavator, "the machine that parks");
    t.field("spot", &ParkedNotice::spot, "the yellow spot, shown at the hand-back");
    t.field("ending", &ParkedNotice::ending, "the spot's ending trigger");
    t.field("submit", &ParkedNotice::submit, "the submit button");
    t.field("arrow", &ParkedNotice::arrow, "the excavator's guidance arrow");
    t.field("halfX", &ParkedNotice::halfX, "the spot's half width").range(0.5, 20.0).unit("m");
    t.field("halfZ", &ParkedNotice::halfZ, "the spot's half depth").range(0.5, 20.0).unit("m");
    t.field("line", &ParkedNotice::line, "said when only the submit button ends the level");
    t.field("seconds", &ParkedNotice::seconds, "how long the line shows").range(1, 20).unit("s");
}

// Measures along the world's x and z axes and ignores height. With half extents 2.5 and 3.5, an
// offset of (2.5, 3.5) is still on the spot and (2.6, 0) is off it.
bool ParkedNotice::OnSpot() const {
    if (!excavator || !spot) return false;
    const glm::vec3 d = excavator->transform()->position() - spot->transform()->position();
    return std::abs(d.x) <= halfX && std::abs(d.z) <= halfZ;
}

void ParkedNotice::Update() {
    if (!spot || !spot->activeInHierarchy()) return;
    if (arrow && arrow->target.get() != spot.get()) arrow->target = spot;
    const bool here = OnSpot();
    if (!here) saidHere_ = false;
    if (!here || saidHere_) return;
    if (ending && ending->activeInHierarchy()) return;
    if (!submit || !submit->activeInHierarchy()) return;
    // Set only after the ending and submit checks pass, so if the button appears while the
    // excavator is already parked, the line is still said.
    saidHere_ = true;
    TimedNotice::Say(notice.get(), line, seconds);
}

} // namespace gb
