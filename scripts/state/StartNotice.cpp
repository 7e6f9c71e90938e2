/*
 * Says a line once per enable: OnEnable only arms it, and the next Update hands it to TimedNotice.
 */
#include "scripts/state/StartNotice.h"

#include "platform/ui/Text.h"
#include "scripts/state/TimedNotice.h"

namespace gb {

GB_DEFINE_COMPONENT(StartNotice)

void StartNotice::describe(TypeInfo<StartNotice>& t) {
    t.field("notice", &StartNotice::notice, "the HUD's notice line");
    t.field("line", &StartNotice::line, "what the notice says");
    t.field("seconds", &StartNotice::seconds, "how long the notice shows").range(1, 30).unit("s");
}

void StartNotice::OnEnable() { pending_ = true; }

void StartNotice::Update() {
    if (!pending_) return;
    // Disarmed before speaking, so later frames stay silent until the component is enabled again.
    pending_ = false;
    TimedNotice::Say(notice.get(), line, seconds);
}

} // namespace gb
