#include "engine/random_numbers.h"

#include <gtest/gtest.h>

#include <cmath>

namespace quor {
namespace {

// Expected values come from a separate implementation of the same generators
// in arbitrary-precision integers and IEEE doubles.

TEST(RandomNumbers, InitialisationTakesTwoUniformDrawsInOrder) {
    uniform_random uniform(12345);
    random_numbers numbers(uniform);
    EXPECT_EQ(numbers.seed(), -98);          // -Random(256)
    EXPECT_EQ(uniform.seed(), 1242767767u);  // then Random(65535) discarded
}

TEST(RandomNumbers, Ran1GivesKnownSequences) {
    struct Case {
        std::uint32_t uniform_seed;
        double first_five[5];
    };
    const Case cases[] = {
        {12345,
         {0.0012960151594596458, 0.8548513238076818, 0.23761135416728887, 0.441016874847485, 0.9970128309516181}},
        // Random(256) gives 0 here: a start seed of 0 still fills the table.
        {0, {0.27427201583647964, 0.5690608579643835, 0.32530293804623783, 0.05608891981881555, 0.7483756520509107}},
    };
    for (const Case& c : cases) {
        random_generators generators(c.uniform_seed);
        for (double expected : c.first_five)
            EXPECT_DOUBLE_EQ(generators.numbers.ran1(), expected) << "uniform seed " << c.uniform_seed;
        EXPECT_EQ(generators.numbers.seed(), 1);
    }
}

TEST(RandomNumbers, Ran1StaysBelowOne) {
    // With ix1 at its largest and ix2 near its largest, the scale factors give
    // 1.0000000022; the generator reaches such states about ten times a cycle.
    EXPECT_LT(ran1_deviate(259199, 134455), 1.0);
    EXPECT_GT(ran1_deviate(259199, 134455), 0.99999);
    EXPECT_EQ(ran1_deviate(0, 0), 0.0);

    random_generators generators(223);  // start seed -255, the lowest
    EXPECT_EQ(generators.numbers.seed(), -255);
    for (int draw = 0; draw < 200000; ++draw) {
        const double value = generators.numbers.ran1();
        ASSERT_GE(value, 0.0);
        ASSERT_LT(value, 1.0);
    }
}

TEST(RandomNumbers, GaussDeviatesComeInPairs) {
    random_generators generators(777);
    for (double expected : {0.04394131558295264, 0.9366430231400636, -1.078476253257806, 1.0589430250222545})
        EXPECT_NEAR(generators.numbers.gauss_deviate(), expected, 1e-12);

    random_generators scaled(777);
    EXPECT_NEAR(scaled.numbers.gauss(10.0, 2.0), 10.0 + 2.0 * 0.04394131558295264, 1e-12);
    EXPECT_NEAR(scaled.numbers.gauss(-3.0, 0.5), -3.0 + 0.5 * 0.9366430231400636, 1e-12);
}

TEST(RandomNumbers, RandomSignFollowsBitEightOfTheSharedGenerator) {
    random_generators generators(777);
    for (int expected : {1, 1, 1, 1, -1, -1, -1, 1, 1, -1, -1, 1})
        EXPECT_EQ(generators.numbers.random_sign(), expected);
    EXPECT_EQ(generators.uniform.seed(), 3877019819u);
}

TEST(RandomNumbers, PowerOfNegativeBasesTakesTheSignOfTheRoundedExponent) {
    struct Case {
        double base;
        double exponent;
        double expected;
    };
    const Case cases[] = {
        {-2.0, 3.0, -8.0},
        {-2.0, 2.0, 4.0},
        {-2.0, 2.4, 5.278031643091577},   // exponent rounds to 2
        {-2.0, 2.5, 5.656854249492381},   // a half rounds to the even 2
        {-2.0, 3.5, 11.313708498984761},  // and to the even 4
        {-2.0, -1.0, -0.5},
        {0.0, -1.0, 0.0},
        {0.0, 2.0, 0.0},
        {2.0, 0.5, 1.4142135623730951},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(power(c.base, c.exponent), c.expected, 1e-12) << c.base << " ^ " << c.exponent;
}

}  // namespace
}  // namespace quor
