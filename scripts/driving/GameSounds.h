#pragma once
// GameSounds: the recipes of the game's synthesised clips, one table row each (name,
// seconds, layers), defined with the synthesiser when the driving scripts register.
//
//   engine_loop  tool_loop  drill_loop  cutter_loop        (seamless loops)
//   horn  click  brake  blast  gun_shot  game_over  level_complete
//   menu_music  gameplay_music                                (seamless loops)
#include "platform/audio/AudioSynth.h"

#include <vector>

namespace gb::GameSounds {

// The table, in the order above.
const std::vector<AudioSynth::Recipe>& Table();
// Defines every row with AudioSynth; again is harmless.
void Define();

} // namespace gb::GameSounds
