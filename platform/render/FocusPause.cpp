#include "platform/render/FocusPause.h"

#include "platform/core/World.h"

namespace gb {

void FocusPause::Focus(World& world, bool focused) {
    if (focused != paused_) return;
    paused_ = !focused;
    world.BroadcastApplicationPause(paused_);
}

} // namespace gb
