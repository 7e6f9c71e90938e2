#pragma once
// Random: the engine's one random source for game code. Seeded once, from the command line
// (--seed N) or from the clock, so a run can be replayed by giving its seed again.
#include <cstdint>

namespace gb::Random {

void Seed(std::uint64_t seed);
// Seeds from the clock; the seed taken is returned so the run can be repeated.
std::uint64_t SeedFromClock();
std::uint64_t CurrentSeed();
// Uniform in [min, max], both ends included.
float Range(float min, float max);

} // namespace gb::Random
