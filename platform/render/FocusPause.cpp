#include "platform/render/FocusPause.h"

#include "platform/core/World.h"
#include "platform/io/Prefs.h"

namespace gb {

void FocusPause::Focus(World& world, bool focused) {
    if (focused != paused_) return;
    paused_ = !focused;
    world.BroadcastApplicationPause(paused_);
    // The game may not come back: what it changed is written now.
    if (paused_) Prefs::Save();
}

} // namespace gb
