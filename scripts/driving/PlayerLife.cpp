/*
 * Turns a crash flag into bar drain and, at zero, one level failure. Update counts a reset and
 * starts clearReset, which later clears both the flag and done so the next reset can count.
 */
#include "scripts/driving/PlayerLife.h"

#include "scripts/state/Constants.h"
#include "scripts/state/GameCompleteScript.h"
#include "scripts/state/LevelEnding.h"

#include <algorithm>

namespace gb {

GB_DEFINE_COMPONENT(PlayerLife)

void PlayerLife::describe(TypeInfo<PlayerLife>& t) {
    t.field("playerlife", &PlayerLife::playerlife, "life bar image; x scale 1 = full");
    t.field("gamecond", &PlayerLife::gamecond);
}

Routine PlayerLife::clearReset() {
    co_await WaitSeconds(kResetHold);
    Constants::BikeCrash = false;
    done = false;
}

void PlayerLife::Update() {
    if (!playerlife) return;
    Transform* bar = playerlife->transform();
    if (Constants::BikeCrash) {
        if (!done) {
            done = true;
            ++lifes;
            StartCoroutine(clearReset());
        }
        // One reset gives a floor of 0.75, four give 0. The clamp lands exactly on the floor, so
        // the exact test against 0 below works.
        const float floor = 1.0f - 0.25f * static_cast<float>(lifes);
        bar->setLocalScale({std::clamp(bar->localScale().x - kDrainPerFrame, floor, 1.1f), 1.0f, 1.0f});
    }
    if (bar->localScale().x != 0.0f || endLife) return;
    endLife = true;
    LevelEnding::Because("The jeep was destroyed");
    if (gamecond) gamecond->LevelFail();
}

} // namespace gb
