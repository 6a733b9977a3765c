#include "engine/uniform_random.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <utility>

namespace quor {
namespace {

// The expected values come from a separate arbitrary-precision computation of
// seed := seed * 134775813 + 1 mod 2^32, result := (seed * n) div 2^32.
TEST(UniformRandom, FixedSeedGivesKnownSequence) {
    uniform_random random(12345);
    for (std::int32_t expected : {385, 289, 79, 553, 633, 341}) EXPECT_EQ(random(1000), expected);
    EXPECT_EQ(random.seed(), 1467157059u);

    // The full 32-bit range of n and of the seed.
    random.set_seed(0xFFFFFFFFu);
    for (std::int32_t expected : {2080095741, 433171958, 1115652048}) EXPECT_EQ(random.next(2147483647), expected);
}

TEST(UniformRandom, ZeroGivesZeroAndANegativeRangeIsReadUnsigned) {
    uniform_random with_zero(12345);
    uniform_random reference(12345);
    EXPECT_EQ(with_zero.next(0), 0);
    reference.next(1000);
    EXPECT_EQ(with_zero.seed(), reference.seed());
    EXPECT_EQ(with_zero.next(1000), reference.next(1000));

    // Not an empty range: n is read as the unsigned number with the same bits
    // and the draw comes back signed, so a settings file that gives a speed
    // range backwards twists its rings the same on every machine.
    uniform_random backwards(12345);
    for (auto [n, expected] :
         {std::pair{-20, 1655067926}, {-5, 1242767765}, {-2147483647 - 1, 171229690}, {-1, -1917230140}})
        EXPECT_EQ(backwards.next(n), expected) << n;
    EXPECT_EQ(backwards.seed(), 2377737157u);
}

TEST(UniformRandom, SeedIsTheUtcTimeOfDayInMilliseconds) {
    using namespace std::chrono;
    const sys_days day = 2024y / March / 17;
    struct Case {
        system_clock::duration since_midnight;
        std::uint32_t seed;
    };
    const Case cases[] = {
        {0ms, 0u},
        {13h + 45min + 30s + 250ms, ((13u * 60 + 45) * 60 + 30) * 1000 + 250},
        {23h + 59min + 59s + 999ms, 86399999u},
        {24h, 0u},
    };
    for (const Case& c : cases) EXPECT_EQ(time_of_day_seed(day + c.since_midnight), c.seed);
    EXPECT_LT(current_time_of_day_seed(), 86400000u);
}

}  // namespace
}  // namespace quor
