#pragma once
// AudioSynth: makes the game's clips from code, so the repository holds no sound files.
// Every clip is deterministic: the same name always gives the same samples.
//
//   engine_loop  tool_loop  drill_loop  cutter_loop        (seamless loops)
//   horn  click  brake  blast  gun_shot  game_over  level_complete
//   menu_music  gameplay_music                                (seamless loops)
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace gb::AudioSynth {

inline constexpr int kSampleRate = 22050;   // Hz, mono

// The names Make knows, in the order above.
const std::vector<std::string>& Names();
// Fills `out` with the clip of that name at kSampleRate; false when the name is unknown.
bool Make(std::string_view name, std::vector<std::int16_t>& out);

} // namespace gb::AudioSynth
