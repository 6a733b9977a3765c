/*
 * Checks frame timing against a fake tick clock. elapsed_seconds turns two counter readings into
 * seconds, treating the counter as wrapping with a period of 2^63 ticks, so a stop reading equal
 * to the start counts as one full wrap. frame_timer takes its start and stop marks from the clock
 * it is given, and time_so_far reads the clock afresh without moving the stop mark.
 * frame_speed_obj keeps a running average in which each new rate weighs one over the sample count
 * given to reset.
 */
#include "session/frame_timer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <stdexcept>

#include "session/frame_speed.h"
#include "support/fake_tick_clock.h"

namespace quor {
namespace {

// 2^63 as a double: the span of one full wrap of the counter.
constexpr double two_to_63 = 9223372036854775808.0;

TEST(FrameTimer, ElapsedTimeCountsNonAdvancingReadingsAsWraps) {
    constexpr std::int64_t max = std::numeric_limits<std::int64_t>::max();
    struct Case {
        std::int64_t start;
        std::int64_t stop;
        double seconds;  // at 1000 ticks a second
    };
    // For example, max - 9 to 5 is 9 ticks up to max, 1 to wrap to 0 and 5 more, so 15 ticks. In
    // the last case stop minus start is exactly 2^63: it overflows int64, is zero modulo 2^63 and
    // so counts as a full wrap.
    const Case cases[] = {
        {100, 250, 0.15},           {0, 1, 0.001},
        {42, 42, two_to_63 / 1000},                                                   // equal readings: a full wrap
        {max - 9, 5, 15.0 / 1000},                                                    // wrapped past the top
        {max, 0, 1.0 / 1000},       {-(max / 2) - 1, max / 2 + 1, two_to_63 / 1000},  // no signed overflow
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(elapsed_seconds(c.start, c.stop, 1000), c.seconds) << c.start << " to " << c.stop;
}

TEST(FrameTimer, TimeSoFarLeavesTheStopMark) {
    // 1000 ticks a second, starting at tick 5000.
    fake_tick_clock clock(1000, 5000);
    frame_timer timer(clock);
    // Before start_timing the start mark is 0, not the clock's reading.
    EXPECT_EQ(timer.start_mark(), 0);

    timer.start_timing();
    EXPECT_EQ(timer.start_mark(), 5000);
    EXPECT_EQ(timer.stop_mark(), 5000);
    clock.advance(30);
    timer.stop_timing();
    clock.advance(70);
    // Measured from the start mark 5000 to the current reading 5100, which gives 0.1 s. The stop
    // mark stays at 5030.
    EXPECT_DOUBLE_EQ(timer.time_so_far(), 0.1);
    EXPECT_EQ(timer.stop_mark(), 5030);
    EXPECT_DOUBLE_EQ(timer.elapsed_time(), 0.03);

    // Equal readings: the reciprocal is a rate near 0, not a division by zero.
    timer.start_timing();
    timer.stop_timing();
    // The clock has not moved, so start and stop are equal and count as one full wrap: 2^63 / 1000
    // s.
    EXPECT_DOUBLE_EQ(timer.elapsed_time(), two_to_63 / 1000);
    EXPECT_LT(1.0 / timer.elapsed_time(), 1e-15);
}

TEST(FrameTimer, RejectsAClockWithoutFrequency) {
    fake_tick_clock clock(0);
    // A clock reporting 0 ticks a second is refused at construction.
    EXPECT_THROW(frame_timer{clock}, std::invalid_argument);
}

TEST(FrameSpeed, EachRateWeighsOneOverTheSampleCount) {
    frame_speed_obj speed;
    // reset sets the sample count and zeroes the average. An update from 50 with 150 gives 50 +
    // (150 - 50) / 100 = 51.
    speed.reset(100.0);
    EXPECT_EQ(speed.average, 0.0);
    speed.average = 50.0;
    EXPECT_DOUBLE_EQ(speed.update(150.0), 51.0);
    EXPECT_DOUBLE_EQ(speed.average, 51.0);

    speed.reset(0.0);  // would divide by zero
    // With a count of 0 the update gives back the rate it was fed.
    EXPECT_DOUBLE_EQ(speed.update(30.0), 30.0);
}

}  // namespace
}  // namespace quor
