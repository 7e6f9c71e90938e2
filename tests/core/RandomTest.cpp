// The engine's one random source: a seed repeats a run's numbers.
#include "platform/core/Random.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace gb::test {
namespace {

TEST(RandomSource, TheSameSeedGivesTheSameNumbersWithinTheClosedRange) {
    // Each draw reseeds first, so the second draw(3) has to restart the sequence although the
    // generator has already moved on.
    auto draw = [](std::uint64_t seed) {
        Random::Seed(seed);
        std::vector<float> v;
        for (int i = 0; i < 1000; ++i) v.push_back(Random::Range(0.0f, 5.0f));
        return v;
    };
    const std::vector<float> a = draw(3);
    EXPECT_EQ(draw(3), a);
    EXPECT_NE(draw(4), a);
    EXPECT_EQ(Random::CurrentSeed(), 4u);
    for (float x : a) {
        EXPECT_GE(x, 0.0f);
        EXPECT_LE(x, 5.0f);
    }
    // The returned seed has to be the one in force, so that a run started from the clock can be
    // repeated from it.
    const std::uint64_t clock = Random::SeedFromClock();
    EXPECT_EQ(Random::CurrentSeed(), clock);
}

} // namespace
} // namespace gb::test
