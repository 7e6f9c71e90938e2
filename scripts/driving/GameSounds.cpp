/*
 * Builds a fixed list of synthesis recipes and registers them by name with AudioSynth. Define
 * walks Table row by row, and Table builds its list on the first call. The two jingles get their
 * layers from phrase, which turns four MIDI note numbers into timed notes; the other rows list
 * their layers directly.
 */
#include "scripts/driving/GameSounds.h"

namespace gb::GameSounds {
namespace {

using namespace AudioSynth;

// Four notes of a phrase: `step` seconds apart, each `held` long but the last, which
// rings for `last`.
std::vector<Layer> phrase(const int (&notes)[4], double step, double held, double last, float amp, int harmonics,
                          bool odd, double attack) {
    std::vector<Layer> layers;
    // Note i starts at i * step. For game_over the starts are 0, 0.35, 0.70 and 1.05 s; the first
    // three last 0.33 s, which leaves a 0.02 s gap, and the last rings 0.65 s and so ends at 1.70
    // s, the row's full length. A longer step or last note needs a longer row.
    for (int i = 0; i < 4; ++i)
        layers.push_back(Note{i * step, i == 3 ? last : held, Midi(notes[i]), amp, harmonics, odd, attack, 0.1});
    return layers;
}

} // namespace

const std::vector<Recipe>& Table() {
    // Built once and kept until the program ends, so the returned reference stays valid.
    static const std::vector<Recipe> table = {
        {"engine_loop", 1.0, {Tone{30.0, 40, 0.5f, 0.8}, Throb{30.0, 0.4f}, Noise{80.0, 600.0, 0.02f, 120}}},
        {"tool_loop", 0.5, {Tone{110.0, 12, 0.4f, 1.0}, Noise{300.0, 1500.0, 0.02f, 150}, Throb{6.0, 0.3f}}},
        {"drill_loop", 0.5, {Tone{70.0, 20, 0.4f, 0.7}, Noise{200.0, 3000.0, 0.02f, 200}, Throb{20.0, 0.7f}}},
        {"cutter_loop", 0.5, {Tone{1200.0, 3, 0.3f, 1.0}, Noise{1000.0, 5000.0, 0.015f, 200}, Throb{8.0, 0.25f}}},
        {"horn", 0.7, {Note{0.0, 0.7, 370.0, 0.4f, 9, true, 0.02, 0.1}, Note{0.0, 0.7, 466.0, 0.4f, 9, true, 0.02, 0.1}}},
        {"click", 0.05, {Thump{1800.0, 0.008, 0.8f}, Burst{0.004, 0.3f, 6000.0, 6000.0}}},
        {"brake", 0.8, {Warble{2600.0, 9.0, 40.0, 0.5f, 0.05, 0.4}, Burst{0.3, 0.15f, 4000.0, 2000.0}}},
        {"blast", 1.6, {Burst{0.4, 1.0f, 3000.0, 200.0}, Thump{45.0, 0.3, 0.8f}}},
        {"gun_shot", 0.35, {Burst{0.04, 1.0f, 8000.0, 1500.0}, Thump{120.0, 0.06, 0.6f}}},
        {"game_over", 1.7, phrase({67, 63, 60, 55}, 0.35, 0.33, 0.65, 0.4f, 5, true, 0.01)},
        {"level_complete", 1.6, phrase({72, 76, 79, 84}, 0.15, 0.14, 1.0, 0.35f, 4, false, 0.005)},
        {"menu_music", 8.0, {Tune{{60, 57, 53, 55}, false, 0.12, 7u}}},
        {"gameplay_music", 8.0, {Tune{{57, 53, 60, 55}, true, 0.16, 11u}}},
    };
    return table;
}

void Define() {
    for (const Recipe& r : Table()) AudioSynth::Define(r);
}

} // namespace gb::GameSounds
