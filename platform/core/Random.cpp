#include "platform/core/Random.h"

#include <chrono>
#include <random>

namespace gb::Random {
namespace {

struct Source {
    std::uint64_t seed = 0;
    std::mt19937_64 engine{0};
};

Source& source() {
    static Source s;
    return s;
}

} // namespace

void Seed(std::uint64_t seed) {
    source().seed = seed;
    source().engine.seed(seed);
}

std::uint64_t SeedFromClock() {
    const auto now = std::chrono::steady_clock::now().time_since_epoch().count();
    Seed(static_cast<std::uint64_t>(now));
    return CurrentSeed();
}

std::uint64_t CurrentSeed() { return source().seed; }

float Range(float min, float max) {
    // Drawn on the closed interval so both ends can come up, as the lifetimes want.
    const double u = static_cast<double>(source().engine()) / static_cast<double>(std::mt19937_64::max());
    return static_cast<float>(min + (max - min) * u);
}

} // namespace gb::Random
