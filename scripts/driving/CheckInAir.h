#pragma once
// CheckInAir: on the combat jeep. Picks up coins, keeps the enemy and coin tallies, counts
// the first three passes of the finish line as laps and judges every pass after them: all
// enemies gone, all coins picked and not facing the wrong way wins; otherwise the pass fails
// the level only when the "LevelNo" record holds 1.
#include "platform/reflect/TypeRegistry.h"

namespace gb {

class GameCompleteScript;
class SoundManager;

class CheckInAir : public Component {
    GB_COMPONENT(CheckInAir, Component)
public:
    Ref<GameCompleteScript> gamecond;
    Ref<SoundManager> sound;

    static constexpr int kLaps = 3;

    void Update() override;
    void OnTriggerEnter(Collider* other) override;

private:
    void judgeFinish();
};

} // namespace gb
