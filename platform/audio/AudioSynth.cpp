/*
 * Renders named recipes into 16-bit mono samples. Define keeps recipes in a list shared by the
 * whole process; Make finds one, mixes its layers into a zeroed float buffer, then scales the mix
 * to a fixed peak. Layers run in recipe order and most add to the buffer, but a throb multiplies,
 * so it shapes just the layers before it. The lists have no lock, so calls from several threads
 * need one outside.
 */
#include "platform/audio/AudioSynth.h"

#include <algorithm>
#include <cmath>
#include <type_traits>

namespace gb::AudioSynth {
namespace {

constexpr double kTwoPi = 6.283185307179586;
constexpr double kRate = kSampleRate;

using Buffer = std::vector<float>;

// Xorshift generator; a state of 0 would stay 0, so seeds must be non-zero.
struct Rng {
    std::uint32_t s;
    float next() {   // uniform in [0, 1)
        s ^= s << 13;
        s ^= s >> 17;
        s ^= s << 5;
        // Dropping 8 bits leaves 24, which a float holds exactly, so the largest result is
        // 16777215 / 16777216 and 1 is not reached.
        return static_cast<float>(s >> 8) / 16777216.0f;
    }
    float signedNext() { return next() * 2.0f - 1.0f; }
};

// Rounds to the nearest sample: 0.7 s gives 15435. Expects seconds of 0 or more.
size_t samplesFor(double seconds) { return static_cast<size_t>(seconds * kRate + 0.5); }
double at(size_t i) { return static_cast<double>(i) / kRate; }

// Envelope of a note: linear attack, hold, linear release; zero outside [0, dur].
float envelope(double t, double dur, double attack, double release) {
    if (t < 0.0 || t > dur) return 0.0f;
    // With attack 0 this test fails for every t that gets here, so nothing divides by zero; the t
    // > dur test above does the same for release 0.
    if (t < attack) return static_cast<float>(t / attack);
    if (t > dur - release) return static_cast<float>(std::max(0.0, (dur - t) / release));
    return 1.0f;
}

// A note of `harmonics` partials falling off as 1/k (odd ones only when `odd`).
void note(Buffer& b, double start, double dur, double freq, float amp, int harmonics, bool odd = false,
          double attack = 0.01, double release = 0.05) {
    // Time counts from the note's own start, so each partial begins at phase 0. Whatever runs past
    // the end of the buffer is dropped.
    const size_t first = samplesFor(start), count = samplesFor(dur);
    for (size_t i = 0; i < count && first + i < b.size(); ++i) {
        const double t = at(i);
        double v = 0.0;
        // `harmonics` is the highest partial number, not the count: 9 with `odd` sums partials 1,
        // 3, 5, 7 and 9.
        for (int k = 1; k <= harmonics; k += odd ? 2 : 1) v += std::sin(kTwoPi * freq * k * t) / k;
        b[first + i] += amp * envelope(t, dur, attack, release) * static_cast<float>(v);
    }
}

// Noise that repeats exactly every `seconds`: partials on the loop's frequency grid in
// [lo, hi] Hz with random phases, so a looping clip has no seam.
void loopNoise(Buffer& b, double seconds, double lo, double hi, float amp, int partials, Rng& rng) {
    // Grid spacing is one cycle per loop: a 2 s clip has 0.5 Hz steps, so lo = 100 Hz gives kLo =
    // 200, a partial of 200 whole cycles.
    const double step = 1.0 / seconds;
    const int kLo = static_cast<int>(lo / step), kHi = static_cast<int>(hi / step);
    for (int p = 0; p < partials; ++p) {
        const int k = kLo + static_cast<int>(rng.next() * static_cast<float>(kHi - kLo));
        const double w = kTwoPi * k * step / kRate, phase = rng.next() * kTwoPi;
        // Rotating phasor: one complex multiply a sample instead of a sine.
        double re = std::cos(phase), im = std::sin(phase);
        const double cr = std::cos(w), ci = std::sin(w);
        for (float& s : b) {
            s += amp * static_cast<float>(im);
            // The new real part waits in nr because the next line still needs the old one.
            const double nr = re * cr - im * ci;
            im = re * ci + im * cr;
            re = nr;
        }
    }
}

// Harmonics of `freq` (a whole number of cycles in the loop) with random phases.
void loopTone(Buffer& b, double freq, int harmonics, float amp, double falloff, Rng& rng) {
    for (int k = 1; k <= harmonics; ++k) {
        const double phase = rng.next() * kTwoPi;
        // At falloff 2 the second harmonic has a quarter of the first one's amplitude; at 0 all
        // are equal.
        const float a = amp / static_cast<float>(std::pow(k, falloff));
        for (size_t i = 0; i < b.size(); ++i) b[i] += a * static_cast<float>(std::sin(kTwoPi * freq * k * at(i) + phase));
    }
}

// Multiplies by 1 - depth + depth * (0.5 + 0.5 sin): a throb at `freq` Hz.
void throb(Buffer& b, double freq, float depth) {
    // Depth 0.4 swings the gain between 0.6 and 1.0. The throb loops without a jump when the clip
    // holds a whole number of its cycles.
    for (size_t i = 0; i < b.size(); ++i)
        b[i] *= 1.0f - depth + depth * (0.5f + 0.5f * static_cast<float>(std::sin(kTwoPi * freq * at(i))));
}

void burst(Buffer& b, double tau, float amp, double cutoffStart, double cutoffEnd, Rng& rng) {
    double lp = 0.0;
    const double len = static_cast<double>(b.size());
    for (size_t i = 0; i < b.size(); ++i) {
        const double cutoff = cutoffStart + (cutoffEnd - cutoffStart) * (static_cast<double>(i) / len);
        // One-pole low-pass coefficient; for a positive cutoff it lies between 0 and 1, so lp
        // moves toward the noise without overshooting.
        const double a = 1.0 - std::exp(-kTwoPi * cutoff / kRate);
        lp += a * (rng.signedNext() - lp);
        b[i] += amp * static_cast<float>(lp * std::exp(-at(i) / tau));
    }
}

// Starts at phase 0, so there is no click at the onset, and falls to about 37 % after tau seconds.
// tau must not be 0.
void thump(Buffer& b, double freq, double tau, float amp) {
    for (size_t i = 0; i < b.size(); ++i)
        b[i] += amp * static_cast<float>(std::sin(kTwoPi * freq * at(i)) * std::exp(-at(i) / tau));
}

// The tune's four bars; every note ends inside them, so the clip repeats without a seam.
void tune(Buffer& b, const Tune& t) {
    constexpr double beat = 0.5, bar = 4 * beat;
    // Own generator, so the melody depends on the tune's seed and not on the clip's name or
    // earlier layers. Seed 0 would yield zeros and turn every beat into a rest.
    Rng rng{t.seed};
    static constexpr int pentatonic[] = {0, 2, 4, 7, 9, 12, 14, 16};
    for (int i = 0; i < 4; ++i) {
        const double start = i * bar;
        const int root = t.roots[i];
        // minorFirst makes bars 0 and 2 minor, otherwise just bar 1 is. Root 57 in a minor bar
        // sounds 57, 60 and 64.
        const bool minor = t.minorFirst ? (i % 2 == 0) : (i == 1);
        for (int interval : {0, minor ? 3 : 4, 7})
            note(b, start, bar, Midi(root + interval), 0.10f, 3, false, 0.15, 0.3);
        // Bass an octave below the root, rising to the fifth on eighths 2 and 6.
        for (int e = 0; e < 8; ++e)
            note(b, start + e * beat / 2, beat / 2, Midi(root - 12 + (e % 4 == 2 ? 7 : 0)),
                 static_cast<float>(t.bassGain), 4, true, 0.005, 0.08);
        for (int q = 0; q < 4; ++q) {
            // A rest uses one draw and a note two, so changing this threshold changes the melody
            // that follows as well.
            if (rng.next() < 0.2f) continue;   // a rest now and then
            const int degree = pentatonic[static_cast<int>(rng.next() * 8.0f) % 8];
            note(b, start + q * beat, beat * 0.9, Midi(72 + degree), 0.12f, 2, false, 0.01, 0.2);
        }
    }
}

void warble(Buffer& b, const Warble& w) {
    // The layer has no length of its own, so attack and release are measured against the whole
    // clip.
    const double dur = static_cast<double>(b.size()) / kRate;
    for (size_t i = 0; i < b.size(); ++i) {
        const double t = at(i);
        const double phase = kTwoPi * (w.freq * t + w.depth / w.rate * std::sin(kTwoPi * w.rate * t));
        b[i] += w.amp * envelope(t, dur, w.attack, w.release) * static_cast<float>(std::sin(phase));
    }
}

// A hash spelled out here gives the same seed on every platform, which std::hash does not promise;
// the unsigned char cast does the same for signed char.
std::uint32_t fnv1a(std::string_view text) {
    std::uint32_t h = 2166136261u;
    for (char c : text) h = (h ^ static_cast<unsigned char>(c)) * 16777619u;
    return h | 1u;   // xorshift needs a seed other than 0
}

std::vector<Recipe>& recipes() {
    static std::vector<Recipe> list;
    return list;
}

std::vector<std::string>& names() {
    static std::vector<std::string> list;
    return list;
}

// The pointer aims into the list, so a later Define that grows it can leave it dangling.
const Recipe* find(std::string_view name) {
    for (const Recipe& r : recipes())
        if (r.name == name) return &r;
    return nullptr;
}

// Each layer in order, all drawing on the one source seeded by the clip's name.
Buffer make(const Recipe& r) {
    Buffer b(samplesFor(r.seconds), 0.0f);
    // Tone, Noise and Burst layers draw from this in turn, so adding or moving one changes the
    // random values of those after it.
    Rng rng{fnv1a(r.name)};
    for (const Layer& layer : r.layers) {
        std::visit([&](const auto& l) {
            using T = std::decay_t<decltype(l)>;
            // The last branch takes Tune by elimination; a new layer type needs its own branch
            // above it.
            if constexpr (std::is_same_v<T, Tone>) loopTone(b, l.freq, l.harmonics, l.amp, l.falloff, rng);
            else if constexpr (std::is_same_v<T, Noise>) loopNoise(b, r.seconds, l.lo, l.hi, l.amp, l.partials, rng);
            else if constexpr (std::is_same_v<T, Throb>) throb(b, l.freq, l.depth);
            else if constexpr (std::is_same_v<T, Note>) note(b, l.start, l.dur, l.freq, l.amp, l.harmonics, l.odd, l.attack, l.release);
            else if constexpr (std::is_same_v<T, Warble>) warble(b, l);
            else if constexpr (std::is_same_v<T, Burst>) burst(b, l.tau, l.amp, l.cutoffStart, l.cutoffEnd, rng);
            else if constexpr (std::is_same_v<T, Thump>) thump(b, l.freq, l.tau, l.amp);
            else tune(b, l);
        }, layer);
    }
    return b;
}

} // namespace

double Midi(int n) { return 440.0 * std::pow(2.0, (n - 69) / 12.0); }

void Define(Recipe recipe) {
    for (Recipe& r : recipes())
        if (r.name == recipe.name) {
            // Replacing keeps the recipe's place, so names() stays in step without a change.
            r = std::move(recipe);
            return;
        }
    // The name must be copied before the move below empties the recipe.
    names().push_back(recipe.name);
    recipes().push_back(std::move(recipe));
}

const std::vector<std::string>& Names() { return names(); }

bool Make(std::string_view name, std::vector<std::int16_t>& out) {
    const Recipe* r = find(name);
    if (!r) return false;
    const Buffer b = make(*r);
    float peak = 0.0f;
    for (float s : b) peak = std::max(peak, std::abs(s));
    // Layer amplitudes matter just relative to each other: a peak of 0.5 gives a scale of 52427.2
    // and lands at 26214. Silence gets 0 instead of a division by zero.
    const float scale = peak > 0.0f ? 0.8f * 32767.0f / peak : 0.0f;
    out.resize(b.size());
    std::transform(b.begin(), b.end(), out.begin(),
                   [scale](float s) { return static_cast<std::int16_t>(std::lround(s * scale)); });
    return true;
}

std::optional<size_t> SampleCount(std::string_view name) {
    const Recipe* r = find(name);
    if (!r) return std::nullopt;
    // Same rounding as the buffer in make(), so the count equals the size Make gives.
    return samplesFor(r->seconds);
}

} // namespace gb::AudioSynth
