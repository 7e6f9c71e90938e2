#pragma once
// AudioSynth: makes clips from recipes, so the repository holds no sound files.
//
// A recipe names a clip, its length and the layers added into it in order; whoever owns
// the sounds (the game) defines its recipes once at start. Every clip is deterministic: the
// same recipe always gives the same samples (the random source is seeded by the clip's name).
//
//   AudioSynth::Define({"horn", 0.7, {AudioSynth::Note{0.0, 0.7, 370.0, 0.4f, 9, true, 0.02, 0.1}}});
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace gb::AudioSynth {

inline constexpr int kSampleRate = 22050;   // Hz, mono

// Harmonics of `freq` with random phases, the k-th at amp / k^falloff; seamless when the
// clip holds a whole number of cycles.
struct Tone { double freq; int harmonics; float amp; double falloff; };
// Noise of `partials` random partials on the clip's frequency grid in [lo, hi] Hz; seamless.
struct Noise { double lo, hi; float amp; int partials; };
// Multiplies what is there by 1 - depth + depth * (0.5 + 0.5 sin): a throb at `freq` Hz.
struct Throb { double freq; float depth; };
// A note of `harmonics` partials falling off as 1/k (odd ones only when `odd`), with a
// linear attack and release.
struct Note { double start, dur, freq; float amp; int harmonics; bool odd; double attack, release; };
// A tone swept `depth` Hz either side of `freq`, `rate` times a second, over the whole clip.
struct Warble { double freq, rate, depth; float amp; double attack, release; };
// Low-passed noise decaying with time constant `tau`, its cutoff gliding from start to end.
struct Burst { double tau; float amp; double cutoffStart, cutoffEnd; };
// A decaying sine.
struct Thump { double freq, tau; float amp; };
// Four bars at 120 beats a minute (8 s) on the four chord roots (MIDI notes): chord pads, an
// eighth-note bass and a pentatonic melody drawn from `seed`; every note ends inside the bars.
struct Tune { int roots[4]; bool minorFirst; double bassGain; std::uint32_t seed; };

using Layer = std::variant<Tone, Noise, Throb, Note, Warble, Burst, Thump, Tune>;

struct Recipe {
    std::string name;
    double seconds;
    std::vector<Layer> layers;
};

// Adds the recipe, or replaces the one of the same name.
void Define(Recipe recipe);
// The defined names, in the order of definition.
const std::vector<std::string>& Names();
// Fills `out` with the clip of that name at kSampleRate, peaking at 80 % of full scale;
// false when no recipe has the name.
bool Make(std::string_view name, std::vector<std::int16_t>& out);
// How many samples Make gives for the name, without making them; none when no recipe has it.
std::optional<size_t> SampleCount(std::string_view name);
// The frequency of a MIDI note (69 is 440 Hz).
double Midi(int note);

} // namespace gb::AudioSynth
