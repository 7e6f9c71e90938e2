#include "platform/audio/AudioSynth.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace gb::AudioSynth {
namespace {

constexpr double kTwoPi = 6.283185307179586;
constexpr double kRate = kSampleRate;

using Buffer = std::vector<float>;

struct Rng {
    std::uint32_t s;
    float next() {   // uniform in [0, 1)
        s ^= s << 13;
        s ^= s >> 17;
        s ^= s << 5;
        return static_cast<float>(s >> 8) / 16777216.0f;
    }
    float signedNext() { return next() * 2.0f - 1.0f; }
};

size_t samplesFor(double seconds) { return static_cast<size_t>(seconds * kRate + 0.5); }
double at(size_t i) { return static_cast<double>(i) / kRate; }

// Envelope of a note: linear attack, hold, linear release; zero outside [0, dur].
float envelope(double t, double dur, double attack, double release) {
    if (t < 0.0 || t > dur) return 0.0f;
    if (t < attack) return static_cast<float>(t / attack);
    if (t > dur - release) return static_cast<float>(std::max(0.0, (dur - t) / release));
    return 1.0f;
}

// A note of `harmonics` partials falling off as 1/k (odd ones only when `odd`).
void note(Buffer& b, double start, double dur, double freq, float amp, int harmonics, bool odd = false,
          double attack = 0.01, double release = 0.05) {
    const size_t first = samplesFor(start), count = samplesFor(dur);
    for (size_t i = 0; i < count && first + i < b.size(); ++i) {
        const double t = at(i);
        double v = 0.0;
        for (int k = 1; k <= harmonics; k += odd ? 2 : 1) v += std::sin(kTwoPi * freq * k * t) / k;
        b[first + i] += amp * envelope(t, dur, attack, release) * static_cast<float>(v);
    }
}

// Noise that repeats exactly every `seconds`: partials on the loop's frequency grid in
// [lo, hi] Hz with random phases, so a looping clip has no seam.
void loopNoise(Buffer& b, double seconds, double lo, double hi, float amp, int partials, Rng& rng) {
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
        const float a = amp / static_cast<float>(std::pow(k, falloff));
        for (size_t i = 0; i < b.size(); ++i) b[i] += a * static_cast<float>(std::sin(kTwoPi * freq * k * at(i) + phase));
    }
}

// Multiplies by 1 - depth + depth * (0.5 + 0.5 sin): a throb at `freq` Hz.
void throb(Buffer& b, double freq, float depth) {
    for (size_t i = 0; i < b.size(); ++i)
        b[i] *= 1.0f - depth + depth * (0.5f + 0.5f * static_cast<float>(std::sin(kTwoPi * freq * at(i))));
}

void burst(Buffer& b, double tau, float amp, double cutoffStart, double cutoffEnd, Rng& rng) {
    double lp = 0.0;
    const double len = static_cast<double>(b.size());
    for (size_t i = 0; i < b.size(); ++i) {
        const double cutoff = cutoffStart + (cutoffEnd - cutoffStart) * (static_cast<double>(i) / len);
        const double a = 1.0 - std::exp(-kTwoPi * cutoff / kRate);
        lp += a * (rng.signedNext() - lp);
        b[i] += amp * static_cast<float>(lp * std::exp(-at(i) / tau));
    }
}

void thump(Buffer& b, double freq, double tau, float amp) {
    for (size_t i = 0; i < b.size(); ++i)
        b[i] += amp * static_cast<float>(std::sin(kTwoPi * freq * at(i)) * std::exp(-at(i) / tau));
}

double midi(int n) { return 440.0 * std::pow(2.0, (n - 69) / 12.0); }

// Four bars at 120 beats a minute (8 s): chord pads, an eighth-note bass, a pentatonic
// melody. Every note ends inside the loop, so it repeats without a seam.
Buffer music(const int (&roots)[4], bool minorFirst, double bassGain, std::uint32_t seed) {
    constexpr double beat = 0.5, bar = 4 * beat;
    Buffer b(samplesFor(4 * bar), 0.0f);
    Rng rng{seed};
    static constexpr int pentatonic[] = {0, 2, 4, 7, 9, 12, 14, 16};
    for (int i = 0; i < 4; ++i) {
        const double start = i * bar;
        const int root = roots[i];
        const bool minor = minorFirst ? (i % 2 == 0) : (i == 1);
        for (int interval : {0, minor ? 3 : 4, 7})
            note(b, start, bar, midi(root + interval), 0.10f, 3, false, 0.15, 0.3);
        for (int e = 0; e < 8; ++e)
            note(b, start + e * beat / 2, beat / 2, midi(root - 12 + (e % 4 == 2 ? 7 : 0)),
                 static_cast<float>(bassGain), 4, true, 0.005, 0.08);
        for (int q = 0; q < 4; ++q) {
            if (rng.next() < 0.2f) continue;   // a rest now and then
            const int degree = pentatonic[static_cast<int>(rng.next() * 8.0f) % 8];
            note(b, start + q * beat, beat * 0.9, midi(72 + degree), 0.12f, 2, false, 0.01, 0.2);
        }
    }
    return b;
}

std::uint32_t fnv1a(std::string_view text) {
    std::uint32_t h = 2166136261u;
    for (char c : text) h = (h ^ static_cast<unsigned char>(c)) * 16777619u;
    return h | 1u;   // xorshift needs a seed other than 0
}

Buffer make(std::string_view name) {
    Rng rng{fnv1a(name)};
    if (name == "engine_loop") {
        Buffer b(samplesFor(1.0), 0.0f);
        loopTone(b, 30.0, 40, 0.5f, 0.8, rng);
        throb(b, 30.0, 0.4f);
        loopNoise(b, 1.0, 80.0, 600.0, 0.02f, 120, rng);
        return b;
    }
    if (name == "tool_loop") {
        Buffer b(samplesFor(0.5), 0.0f);
        loopTone(b, 110.0, 12, 0.4f, 1.0, rng);
        loopNoise(b, 0.5, 300.0, 1500.0, 0.02f, 150, rng);
        throb(b, 6.0, 0.3f);
        return b;
    }
    if (name == "drill_loop") {
        Buffer b(samplesFor(0.5), 0.0f);
        loopTone(b, 70.0, 20, 0.4f, 0.7, rng);
        loopNoise(b, 0.5, 200.0, 3000.0, 0.02f, 200, rng);
        throb(b, 20.0, 0.7f);
        return b;
    }
    if (name == "cutter_loop") {
        Buffer b(samplesFor(0.5), 0.0f);
        loopTone(b, 1200.0, 3, 0.3f, 1.0, rng);
        loopNoise(b, 0.5, 1000.0, 5000.0, 0.015f, 200, rng);
        throb(b, 8.0, 0.25f);
        return b;
    }
    if (name == "horn") {
        Buffer b(samplesFor(0.7), 0.0f);
        note(b, 0.0, 0.7, 370.0, 0.4f, 9, true, 0.02, 0.1);
        note(b, 0.0, 0.7, 466.0, 0.4f, 9, true, 0.02, 0.1);
        return b;
    }
    if (name == "click") {
        Buffer b(samplesFor(0.05), 0.0f);
        thump(b, 1800.0, 0.008, 0.8f);
        burst(b, 0.004, 0.3f, 6000.0, 6000.0, rng);
        return b;
    }
    if (name == "brake") {
        Buffer b(samplesFor(0.8), 0.0f);
        for (size_t i = 0; i < b.size(); ++i) {
            const double t = at(i);
            const double phase = kTwoPi * (2600.0 * t + 40.0 / 9.0 * std::sin(kTwoPi * 9.0 * t));
            b[i] += 0.5f * envelope(t, 0.8, 0.05, 0.4) * static_cast<float>(std::sin(phase));
        }
        burst(b, 0.3, 0.15f, 4000.0, 2000.0, rng);
        return b;
    }
    if (name == "blast") {
        Buffer b(samplesFor(1.6), 0.0f);
        burst(b, 0.4, 1.0f, 3000.0, 200.0, rng);
        thump(b, 45.0, 0.3, 0.8f);
        return b;
    }
    if (name == "gun_shot") {
        Buffer b(samplesFor(0.35), 0.0f);
        burst(b, 0.04, 1.0f, 8000.0, 1500.0, rng);
        thump(b, 120.0, 0.06, 0.6f);
        return b;
    }
    if (name == "game_over") {
        Buffer b(samplesFor(1.7), 0.0f);
        const int notes[] = {67, 63, 60, 55};
        for (int i = 0; i < 4; ++i) note(b, i * 0.35, i == 3 ? 0.65 : 0.33, midi(notes[i]), 0.4f, 5, true, 0.01, 0.1);
        return b;
    }
    if (name == "level_complete") {
        Buffer b(samplesFor(1.6), 0.0f);
        const int notes[] = {72, 76, 79, 84};
        for (int i = 0; i < 4; ++i) note(b, i * 0.15, i == 3 ? 1.0 : 0.14, midi(notes[i]), 0.35f, 4, false, 0.005, 0.1);
        return b;
    }
    if (name == "menu_music") return music({60, 57, 53, 55}, false, 0.12, 7u);
    if (name == "gameplay_music") return music({57, 53, 60, 55}, true, 0.16, 11u);
    return {};
}

} // namespace

const std::vector<std::string>& Names() {
    static const std::vector<std::string> names = {
        "engine_loop", "tool_loop", "drill_loop", "cutter_loop", "horn",       "click",         "brake",
        "blast",       "gun_shot",  "game_over",  "level_complete", "menu_music", "gameplay_music"};
    return names;
}

bool Make(std::string_view name, std::vector<std::int16_t>& out) {
    const Buffer b = make(name);
    if (b.empty()) return false;
    float peak = 0.0f;
    for (float s : b) peak = std::max(peak, std::abs(s));
    const float scale = peak > 0.0f ? 0.8f * 32767.0f / peak : 0.0f;
    out.resize(b.size());
    std::transform(b.begin(), b.end(), out.begin(),
                   [scale](float s) { return static_cast<std::int16_t>(std::lround(s * scale)); });
    return true;
}

} // namespace gb::AudioSynth
