#pragma once
// PlayerLife: the combat level's life bar. Each reset (Constants::BikeCrash, from the HUD's
// reset button) counted lowers its floor by a quarter; the bar drains toward the floor at
// 0.01 a frame, and one reset counts per 5.5 s. An empty bar fails the level once.
#include "platform/reflect/TypeRegistry.h"

namespace gb {

class GameCompleteScript;

class PlayerLife : public Component {
    GB_COMPONENT(PlayerLife, Component)
public:
    Ref<GameObject> playerlife;         // HUD image; its horizontal scale (x) is the life left
    Ref<GameCompleteScript> gamecond;

    static constexpr float kResetHold = 5.5f;   // seconds a reset lasts
    static constexpr float kDrainPerFrame = 0.01f;

    void Update() override;

    int resets() const { return lifes; }

private:
    Routine clearReset();

    int lifes = 0;
    bool endLife = false;
    bool done = false;
};

} // namespace gb
