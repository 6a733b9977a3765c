/*
 * Checks that the library preview plays a setting's lines on a picture and palette of its own,
 * paced by a fake clock, and never loads or turns the program's palette. The fixture builds a
 * temporary palette folder with one real palette and one damaged one, and points the program
 * palette at it. play_for then steps the preview's frame driver through simulated time, counting
 * due frames and returning the picture's bytes so two moments can be compared. A setting the
 * preview refuses must stop it and clear its driver without showing any message.
 */
#include "desktop/library_preview.h"

#include "support/busy_setting.h"
#include "support/files.h"
#include "support/temporary_directory.h"
#include "support/fake_tick_clock.h"
#include "support/recording_message_box.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace quor {
namespace {

class library_preview_test : public ::testing::Test {
protected:
    // A palette folder with one shipped palette and one damaged.
    library_preview_test() {
        const std::filesystem::path palettes = folder.path() / "palette";
        std::filesystem::create_directories(palettes);
        // The real palette is copied from the test data tree, located relative to the compile-time
        // QUOR_TEST_DIR.
        std::filesystem::copy_file(std::filesystem::path(QUOR_TEST_DIR) / "../data/palette/FIRE.PAL",
                                   palettes / "FIRE.PAL");
        // The count line is not a number, so reading this palette fails.
        testing::put_file(palettes / "BAD.PAL", "many\r\n");
        // The trailing slash is kept because the directory is joined directly with palette file
        // names.
        program_palette.set_palette_dir(folder.path().string() + "/");
    }

    // Frames for `seconds` of the fake clock, waiting as the driver says; the picture's pixels then.
    std::vector<std::uint8_t> play_for(double seconds) {
        frame_driver& driver = *preview.driver();
        // The end time is in clock ticks: seconds times the clock's frequency.
        const std::int64_t end = clock.now() + static_cast<std::int64_t>(seconds * clock.frequency());
        while (clock.now() < end) {
            const frame_turn turn = driver.turn();
            // Only a turn with no wait left is counted as a frame; a positive wait means the
            // driver is still holding back.
            if (turn.wait_seconds <= 0.0) ++frames;
            // Whole ticks, rounded up, as a timer waits: the slot has come when it fires.
            clock.advance(
                std::max<std::int64_t>(1, static_cast<std::int64_t>(std::ceil(turn.wait_seconds * clock.frequency()))));
        }
        // The bytes returned span stride times height, so any row padding is included in the
        // comparison.
        const session_picture picture = driver.take_picture();
        return {picture.pixels.pixels, picture.pixels.pixels + picture.pixels.stride * picture.pixels.height};
    }

    testing::temporary_directory folder;
    recording_message_box messages;
    animation_palette program_palette{messages};  // the program's own: the preview never turns it
    fake_tick_clock clock;
    library_preview preview{program_palette, clock};
    int frames = 0;
};

TEST_F(library_preview_test, plays_the_setting_on_a_picture_and_palette_of_its_own) {
    std::vector<std::string> lines = testing::busy_setting_lines();
    lines.insert(lines.end(), {"palette_list\tFIRE.PAL", "fix_speed\tTRUE", "speed_scroll\t1\t200\t30"});
    // The first play of a new setting returns true.
    ASSERT_TRUE(preview.play(&lines));
    const session_picture picture = preview.driver()->take_picture();
    EXPECT_EQ(picture.pixels.width, library_preview::width);
    EXPECT_EQ(picture.pixels.height, library_preview::height);

    const std::vector<std::uint8_t> first = play_for(1.0);
    // About 30 frames in one simulated second, with two frames either way allowed for tick
    // rounding.
    EXPECT_NEAR(frames, 30, 2) << "at the designed speed";
    const std::vector<std::uint8_t> later = play_for(0.5);
    EXPECT_NE(first, later) << "the rings move";
    EXPECT_EQ(program_palette.palette_handle(), 0u) << "the program's palette was never loaded or turned";
    EXPECT_TRUE(messages.messages.empty());

    // Playing the same lines again returns false and leaves the preview running.
    EXPECT_FALSE(preview.play(&lines)) << "the same setting plays on";
    EXPECT_TRUE(preview.playing());
    // A null setting stops the preview.
    preview.play(nullptr);
    EXPECT_FALSE(preview.playing());
}

TEST_F(library_preview_test, a_setting_it_cannot_show_shows_nothing_and_says_nothing) {
    std::vector<std::string> good = testing::busy_setting_lines();
    good.push_back("palette_list\tFIRE.PAL");
    struct refused_case {
        const char* why;
        std::vector<std::string> lines;
    };
    std::vector<std::string> damaged_palette = good;
    damaged_palette.push_back("palette_list\tBAD.PAL");
    std::vector<std::string> damaged = good;
    damaged.push_back("max_polygons\tlots");
    // Each case starts from a good setting already playing, so a refused one must also stop what
    // was showing.
    for (const refused_case& c :
         {refused_case{"a damaged palette", damaged_palette}, refused_case{"a line that does not apply", damaged}}) {
        ASSERT_TRUE(preview.play(&good));
        EXPECT_FALSE(preview.play(&c.lines)) << c.why;
        EXPECT_FALSE(preview.playing()) << c.why;
        EXPECT_EQ(preview.driver(), nullptr) << c.why;
    }
    EXPECT_TRUE(messages.messages.empty());
}

}  // namespace
}  // namespace quor
