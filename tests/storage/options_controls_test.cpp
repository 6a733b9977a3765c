/*
 * Tests the options form: its initial check, text and arrow states, and the two mutually exclusive
 * option pairs. It also covers how up-down arrows read their edit boxes and stop or wrap at the
 * range ends, and how read_time_value parses time box text.
 */
#include "storage/options_controls.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace quor {
namespace {

TEST(options_controls, starts_in_the_designed_state) {
    options_controls options;
    EXPECT_TRUE(options.Run_mode.checked());
    EXPECT_TRUE(options.Start_mode.checked());
    EXPECT_TRUE(options.cycle_tagged.checked());
    EXPECT_FALSE(options.cycle_all.checked());
    EXPECT_TRUE(options.UseCompression.checked());
    EXPECT_FALSE(options.SaveText.checked());
    EXPECT_EQ(options.min_time.text(), "30");
    EXPECT_EQ(options.max_time.text(), "60");
    EXPECT_EQ(options.UpDown1.minimum(), 1);
    EXPECT_EQ(options.UpDown2.maximum(), 3600);
    EXPECT_FALSE(options.UpDown1.wrap());
    EXPECT_EQ(options.min_seconds, 30);
    EXPECT_EQ(options.max_seconds, 60);
    // find locates controls by name regardless of case: "settings_file_name" finds
    // Settings_file_name.
    EXPECT_EQ(options.find("settings_file_name"), &options.Settings_file_name);
}

TEST(options_controls, the_cycling_and_format_pairs_exclude_only_each_other) {
    options_controls options;
    options.cycle_all.set_checked(true);
    // Checking one member of a pair unchecks only its partner; the other pair keeps its state.
    EXPECT_FALSE(options.cycle_tagged.checked());
    EXPECT_TRUE(options.UseCompression.checked());
    options.SaveText.set_checked(true);
    EXPECT_FALSE(options.UseCompression.checked());
    EXPECT_TRUE(options.cycle_all.checked());
}

TEST(options_controls, the_arrows_start_from_the_typed_text_and_stop_at_the_ends) {
    options_controls options;
    // Refuse a step while the maximum is not above the minimum.
    auto refuse_unless_ordered = [&](up_down&, bool& allow) {
        allow = options.UpDown2.position() > options.UpDown1.position();
    };
    // Both arrows share the handler, so either step is refused unless the maximum stays above the
    // minimum.
    options.UpDown1.on_changing = options.UpDown2.on_changing = refuse_unless_ordered;

    options.min_time.set_text("59");
    // The step starts from the typed 59, not from the arrow's stored 30.
    options.UpDown1.step_up();
    EXPECT_EQ(options.min_time.text(), "60");
    options.UpDown1.step_up();
    // Both arrows now sit at 60, and 60 > 60 fails, so both steps are refused.
    options.UpDown2.step_up();
    EXPECT_EQ(options.min_time.text(), "60");
    EXPECT_EQ(options.max_time.text(), "60");

    options.max_time.set_text("3600");
    // 3600 is UpDown2's maximum and wrap is off, so the step changes nothing.
    options.UpDown2.step_up();
    EXPECT_EQ(options.max_time.text(), "3600");

    // Text that is no in-range number leaves the arrows at their last position.
    options.min_time.set_text("abc");
    options.UpDown1.step_down();
    // The arrow steps down from its last position, 60, to 59; the handler allows this because the
    // maximum is above 60.
    EXPECT_EQ(options.min_time.text(), "59");
}

TEST(options_controls, a_time_box_reads_as_its_leading_integer) {
    // A leading $ means hexadecimal, so "$1F" is 31. Parsing stops at the first non-digit, so
    // "1e3" gives 1. Values outside int32 clamp to its limits.
    const std::vector<std::pair<std::string, std::int32_t>> cases = {
        {"30", 30},
        {"  45", 45},
        {"60 secs", 60},
        {"-5", -5},
        {"+7", 7},
        {"$1F", 31},
        {"$", 0},
        {"", 0},
        {"abc", 0},
        {"1e3", 1},
        {"4000", 4000},
        {"99999999999", 2147483647},
        {"-99999999999", -2147483647 - 1},
    };
    for (const auto& [text, expected] : cases) EXPECT_EQ(read_time_value(text), expected) << text;
}

TEST(up_down, wraps_at_the_ends_when_asked) {
    edit_box box("box");
    // The range is 1 to 3 and the position starts at 3, so a step up wraps to 1 and a step down
    // from 1 wraps back to 3.
    up_down arrows("arrows", 1, 3, 3, &box);
    arrows.set_wrap(true);
    arrows.step_up();
    EXPECT_EQ(box.text(), "1");
    arrows.step_down();
    EXPECT_EQ(box.text(), "3");
}

}  // namespace
}  // namespace quor
