/*
 * Exercises the about-box animation through a fixture that builds it from sparse test images and
 * shows it with 40 animated palette entries whose red values number them. A fake tick clock and a
 * fixed-seed random generator drive it. Helpers copy the drawing surface's bytes and record
 * (shape_index, morph_step) after each advance_and_draw call. With these, the tests check how
 * control positions feed the state, the shape, morph and pause sequence, rotation across
 * frame-count overflow, palette cycling, clipping, hiding and reshowing, and frame pacing.
 * FormCreate runs before FormShow, and FormHide leaves no surface until the next FormShow.
 */
#include "desktop/about_demonstration.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <vector>

#include "engine/angle_tables.h"
#include "support/fake_tick_clock.h"

namespace quor {
namespace {

// Passed to FormShow as the number of animated entries and used as the modulus of the numbered
// reds, so a rotation of those entries reads back as a shifted 0..39 sequence.
constexpr int palette_colours = 40;

// A palette whose animated entries 10..49 can be told apart.
logical_palette numbered_palette() {
    logical_palette palette = system_palette();
    // Entries past the first 40 wrap back to red 0, 1 and so on, so entry 50 holds red 0 and the
    // palette-cycling test can see that it was left alone.
    for (int i = 0; i < animatable_colour_limit; ++i)
        palette.entries[10 + i] = {static_cast<std::uint8_t>(i % palette_colours), 0, 0, palette_entry_reserved};
    return palette;
}

// Images 0 and 1 marked in a sparse grid, so that shapes 0 and 1 have points to draw.
about_images test_images() {
    about_images images;
    // Every third row gets marks in columns 2, 6, 10, 14 and 18, five per marked row: enough
    // points to draw without filling the block.
    for (int row = 0; row < about_image_rows; row += 3)
        for (int column = 2; column < 22; column += 4) images.blocks[0][row * about_image_columns + column] = 1;
    // Block 1 copies block 0, so the first two shapes draw the same marks.
    images.blocks[1] = images.blocks[0];
    return images;
}

class about_demonstration_test : public ::testing::Test {
protected:
    about_demonstration_test() {
        // FormCreate takes the images before FormShow takes the palette and the animated-colour
        // count; the tests that hide and reshow call only FormShow again.
        demonstration.FormCreate(test_images());
        demonstration.FormShow(numbered_palette(), palette_colours);
    }

    std::vector<std::uint8_t> pixels() const {
        const DIBsurfaceobject& surface = *demonstration.surface();
        // Copies the whole buffer so two frames can be compared byte for byte after the surface
        // has moved on.
        return {surface.bits(), surface.bits() + surface.size_bytes()};
    }

    // (shape_index, morph_step) after each of `frames` frames.
    std::vector<std::pair<int, int>> sequence(int frames) {
        std::vector<std::pair<int, int>> seen;
        for (int frame = 0; frame < frames; ++frame) {
            // The frame is advanced before the state is read, so the first pair recorded already
            // belongs to frame one.
            demonstration.advance_and_draw();
            seen.emplace_back(demonstration.state.shape_index, demonstration.state.morph_step);
        }
        return seen;
    }

    // Starts at the same reading that the pacing test sets, so the first frame is due at once
    // there.
    fake_tick_clock clock{1'000'000'000};
    uniform_random random{99};
    // Declared after clock and random, so both exist before the demonstration is built with
    // references to them.
    about_demonstration demonstration{clock, random};
};

TEST_F(about_demonstration_test, controls_start_with_their_ranges_steps_and_positions) {
    const struct {
        const scroll_bar& bar;
        int minimum, maximum, large_change, position;
    } cases[] = {
        {demonstration.controls.x_rot, -50, 50, 10, 4},      {demonstration.controls.y_rot, -50, 50, 10, 20},
        {demonstration.controls.z_rot, -50, 50, 10, 3},      {demonstration.controls.persp, 1, 30, 5, 5},
        {demonstration.controls.cycle_speed, -10, 10, 5, 5}, {demonstration.controls.morph_sc, 0, 50, 10, 5},
        {demonstration.controls.pause_sc, 0, 400, 40, 100},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bar.name());
        EXPECT_TRUE(c.bar.vertical());
        EXPECT_EQ(c.bar.minimum(), c.minimum);
        EXPECT_EQ(c.bar.maximum(), c.maximum);
        EXPECT_EQ(c.bar.large_change(), c.large_change);
        EXPECT_EQ(c.bar.position(), c.position);
    }
    // The showing took the controls' values.
    EXPECT_EQ(demonstration.state.morph_length, 51);
    EXPECT_EQ(demonstration.state.pause_length, 100);
    // persp 5 gives 1.8 here and persp 1 gives 1.4 in the clipping test, a tenth per position.
    EXPECT_DOUBLE_EQ(demonstration.state.view_distance, 1.8);
    EXPECT_DOUBLE_EQ(demonstration.state.projection_scale, 180.0);
    EXPECT_EQ(demonstration.state.picture_centre_x, 186);
    EXPECT_EQ(demonstration.state.picture_centre_y, 154);
}

TEST_F(about_demonstration_test, morph_sc_at_0_switches_shapes_without_steps_between) {
    demonstration.controls.pause_sc.set_position(2);
    demonstration.controls.morph_sc.set_position(0);
    EXPECT_EQ(demonstration.state.morph_length, 1);
    // With a single morph step each shape is reached in one frame and then held for pause_sc
    // frames, so shapes 1 and 2 each appear twice.
    const std::vector<std::pair<int, int>> expected = {{0, 0}, {1, 0}, {1, 0}, {2, 0}, {2, 0}, {3, 0}};
    EXPECT_EQ(sequence(6), expected);
}

TEST_F(about_demonstration_test, pause_sc_at_0_still_pauses_one_frame_on_each_shape) {
    demonstration.controls.pause_sc.set_position(0);
    demonstration.controls.morph_sc.set_position(0);
    // Even at 0 every frame lands on the next shape; none is skipped.
    EXPECT_EQ(sequence(3), (std::vector<std::pair<int, int>>{{1, 0}, {2, 0}, {3, 0}}));

    // Eleven steps: steps 1..10 lie between shapes and the eleventh lands on shape 4 with
    // morph_step back at 0.
    demonstration.controls.morph_sc.set_position(1);  // 11 steps
    std::vector<std::pair<int, int>> expected;
    for (int step = 1; step <= 10; ++step) expected.emplace_back(3, step);
    expected.emplace_back(4, 0);  // reached, and shown still for this one frame
    expected.emplace_back(4, 1);
    EXPECT_EQ(sequence(12), expected);
}

TEST_F(about_demonstration_test, rotation_speeds_at_0_freeze_at_the_start_angles_and_negative_ones_turn_back) {
    const angle_tables& tables = shared_angle_tables();
    // With all three speeds at 0 every angle stays at table index 512, so fifty more frames must
    // draw identical pixels.
    for (scroll_bar* bar :
         {&demonstration.controls.x_rot, &demonstration.controls.y_rot, &demonstration.controls.z_rot})
        bar->set_position(0);
    demonstration.advance_and_draw();
    const std::vector<std::uint8_t> first = pixels();
    for (int frame = 0; frame < 50; ++frame) demonstration.advance_and_draw();
    EXPECT_EQ(pixels(), first);
    const double c = tables.cos_table[512], s = tables.sin_table[512];
    // Entries 0 and 2 come out as c and s, depending only on the y angle, which is what the later
    // checks read alone.
    const std::array<double, 9> frozen = {c, 0, s, s * s, c, -s * c, -c * s, s, c * c};
    for (int i = 0; i < 9; ++i) EXPECT_NEAR(demonstration.rotation()[i], frozen[i], 1e-15) << i;

    // After 10 frames y_rot 20 has turned 800 steps one way, -20 the other,
    // past 0 into the top of the table (-288 is 16096).
    for (const auto& [speed, angle] : {std::pair{20, 1312}, std::pair{-20, 16096}}) {
        // The expected angles fit 512 plus 4 × speed × frame count, modulo 16384: 20 × 10 × 4 =
        // 800 gives 1312, and −800 gives −288, that is 16096.
        demonstration.controls.y_rot.set_position(speed);
        // Set to 9 so that the advance makes it 10.
        demonstration.state.frame_count = 9;
        demonstration.advance_and_draw();
        EXPECT_DOUBLE_EQ(demonstration.rotation()[0], tables.cos_table[angle]) << speed;
        EXPECT_DOUBLE_EQ(demonstration.rotation()[2], tables.sin_table[angle]) << speed;
    }

    // The frame count passes its largest value and the turn goes on smoothly:
    // (512 + 200 x (2^31 - 1)) mod 16384 is 312, and the next frame is 200 further.
    demonstration.controls.y_rot.set_position(50);
    // One below the largest 32-bit value, so the second advance passes it; either way the count
    // wraps, 200 × 2^31 is a multiple of 16384, so the angle lands on 512.
    demonstration.state.frame_count = std::numeric_limits<std::int32_t>::max() - 1;
    for (const int angle : {312, 512}) {
        demonstration.advance_and_draw();
        EXPECT_DOUBLE_EQ(demonstration.rotation()[0], tables.cos_table[angle]) << angle;
    }
}

TEST_F(about_demonstration_test, cycle_speed_turns_the_animated_entries_either_way) {
    // Reads each animated red from the surface's own palette, not from the one passed to FormShow.
    const auto animated_reds = [&] {
        std::vector<int> reds;
        for (int i = 0; i < palette_colours; ++i)
            reds.push_back(demonstration.surface()->palette().entries[10 + i].red);
        return reds;
    };
    const std::vector<int> before = animated_reds();
    demonstration.controls.cycle_speed.set_position(0);
    // Speed 0 must leave every entry where it was.
    demonstration.rotate_palette();
    EXPECT_EQ(animated_reds(), before);

    demonstration.controls.cycle_speed.set_position(-3);
    demonstration.rotate_palette();
    const std::vector<int> after = animated_reds();
    // At −3 entry i holds the red that entry i − 3 had, wrapping inside the 40: entry 0 now shows
    // 37 and entry 3 shows 0.
    for (int i = 0; i < palette_colours; ++i) EXPECT_EQ(after[i], (i - 3 + palette_colours) % palette_colours) << i;
    // Entries past the animated ones and the presented colours follow.
    EXPECT_EQ(demonstration.surface()->palette().entries[10 + palette_colours].red, 0);
    // The surface's presented colour table is checked against its logical palette, so the rotation
    // reaches both.
    EXPECT_EQ(demonstration.surface()->colours()[10], rgb32(demonstration.surface()->palette().entries[10]));
}

TEST_F(about_demonstration_test, stabilize_shows_shape_0_at_once_and_pauses_250_frames) {
    // Mid-morph state on another shape, which the click must replace.
    demonstration.state.shape_index = 3;
    demonstration.state.pause_count = -1;
    demonstration.state.morph_step = 7;
    demonstration.controls.Button1.click();

    EXPECT_EQ(demonstration.controls.Button1.caption(), "Stabilize");
    const struct {
        const scroll_bar& bar;
        int position;
    } positions[] = {{demonstration.controls.x_rot, 0},       {demonstration.controls.y_rot, 20},
                     {demonstration.controls.z_rot, 0},       {demonstration.controls.persp, 5},
                     {demonstration.controls.cycle_speed, 5}, {demonstration.controls.pause_sc, 250},
                     {demonstration.controls.morph_sc, 10}};
    for (const auto& p : positions) EXPECT_EQ(p.bar.position(), p.position) << p.bar.name();
    // The click also resets frame_count to 32 and sets the morph and pause lengths from the new
    // positions: 10 gives 101, and 250 stays 250.
    EXPECT_EQ(demonstration.state.frame_count, 32);
    EXPECT_EQ(demonstration.state.morph_length, 101);
    EXPECT_EQ(demonstration.state.pause_length, 250);
    EXPECT_EQ(demonstration.state.rot_speed_x, 0);
    EXPECT_EQ(demonstration.state.rot_speed_z, 0);

    // Shape 0 is shown at once and held: the first 249 frames stay at (0, 0) and the 250th already
    // takes morph step 1.
    const auto seen = sequence(250);
    EXPECT_TRUE(std::all_of(seen.begin(), seen.end() - 1, [](auto frame) { return frame == std::pair{0, 0}; }));
    EXPECT_EQ(seen.back(), (std::pair{0, 1}));
}

TEST_F(about_demonstration_test, points_beyond_the_picture_are_skipped) {
    // pause_sc 400 keeps shape 4 on screen for every frame this test draws.
    demonstration.controls.pause_sc.set_position(400);
    demonstration.state.shape_index = 4;  // spheres: every point coloured
    demonstration.controls.persp.set_position(30);
    // advance_and_draw returns how many points it plotted, so a full count means that no point
    // fell outside the picture.
    EXPECT_EQ(demonstration.advance_and_draw(), about_points_per_shape);
    // The nearest view still keeps the unit sphere within 143 pixels of the centre.
    demonstration.controls.persp.set_position(1);
    EXPECT_DOUBLE_EQ(demonstration.state.view_distance, 1.4);
    EXPECT_EQ(demonstration.advance_and_draw(), about_points_per_shape);

    demonstration.FormHide();
    // A 161 × 121 picture puts the centre at (80, 60), half of each size rounded down, so part of
    // the sphere now lies outside and is skipped.
    demonstration.FormShow(numbered_palette(), palette_colours, {161, 121});
    EXPECT_EQ(demonstration.state.picture_centre_x, 80);
    EXPECT_EQ(demonstration.state.picture_centre_y, 60);
    const int plotted = demonstration.advance_and_draw();
    EXPECT_GT(plotted, 0);
    EXPECT_LT(plotted, about_points_per_shape);
}

TEST_F(about_demonstration_test, reopening_goes_on_with_the_sequence) {
    demonstration.controls.pause_sc.set_position(3);
    demonstration.controls.morph_sc.set_position(0);
    // With pause 3 and one-step morphs, seven frames end on shape 2; after the hide, three more
    // must end on shape 3.
    sequence(7);
    const about_state before = demonstration.state;
    ASSERT_EQ(before.shape_index, 2);
    demonstration.FormHide();
    // Hiding releases the surface, and advance_and_draw then returns 0 without moving the state.
    EXPECT_EQ(demonstration.surface(), nullptr);
    EXPECT_EQ(demonstration.advance_and_draw(), 0);  // hidden: nothing moves

    demonstration.FormShow(numbered_palette(), palette_colours);
    // Showing again keeps the frame count, shape and pause count, so the sequence resumes where it
    // stopped.
    EXPECT_EQ(demonstration.state.frame_count, before.frame_count);
    EXPECT_EQ(demonstration.state.shape_index, 2);
    EXPECT_EQ(demonstration.state.pause_count, before.pause_count);
    EXPECT_EQ(sequence(3).back(), (std::pair{3, 0}));
}

TEST_F(about_demonstration_test, without_animated_colours_nothing_is_drawn_or_rotated) {
    demonstration.FormHide();
    // An animated-colour count of 0 leaves no point with a visible colour.
    demonstration.FormShow(system_palette(), 0);
    demonstration.controls.pause_sc.set_position(0);
    demonstration.controls.morph_sc.set_position(1);
    // Rotates the palette as well as drawing on each frame, across every shape at 11-step morphs.
    for (int frame = 0; frame < 6 * 12; ++frame) {  // every shape and every morph
        demonstration.rotate_palette();
        ASSERT_EQ(demonstration.advance_and_draw(), 0) << frame;
    }
    const std::vector<std::uint8_t> blank(pixels().size(), 0);
    EXPECT_EQ(pixels(), blank);
    // With no animated entries, the palette rotation leaves the system palette as it was.
    EXPECT_EQ(demonstration.surface()->palette(), system_palette());
}

TEST_F(about_demonstration_test, frames_start_at_most_30_5_times_a_second) {
    clock.set_ticks_per_reading(1);  // no two readings alike, as on a real counter
    clock.set_now(1'000'000'000);
    // The first call after showing runs a frame at once and then reports the wait until the next
    // one, 1/30.5 s.
    EXPECT_TRUE(demonstration.frame_routine());  // the first is due at once
    EXPECT_EQ(demonstration.state.frame_count, 1);
    EXPECT_NEAR(demonstration.seconds_until_next_frame(), 1 / 30.5, 1e-6);

    clock.advance_seconds(0.030);
    // 0.030 s is short of 1/30.5 ≈ 0.03279 s, so no frame runs and the wait shrinks by the time
    // that has passed.
    EXPECT_FALSE(demonstration.frame_routine());
    EXPECT_EQ(demonstration.state.frame_count, 1);
    EXPECT_NEAR(demonstration.seconds_until_next_frame(), 1 / 30.5 - 0.030, 1e-6);

    clock.advance_seconds(0.0028);
    // Another 0.0028 s brings the total to 0.0328 s, just past the period, so the second frame
    // runs.
    EXPECT_TRUE(demonstration.frame_routine());
    EXPECT_EQ(demonstration.state.frame_count, 2);
    // The next wait is measured from this frame, so it is back near a full period.
    EXPECT_GT(demonstration.seconds_until_next_frame(), 0.03);

    // A steady 30.5 frames a second, seen through the 10-frame average.
    for (int frame = 0; frame < 200; ++frame) {
        clock.advance_seconds(1 / 30.5 + 1e-6);
        ASSERT_TRUE(demonstration.frame_routine());
    }
    // A period a microsecond longer than 1/30.5 s averages just under 30.5 frames a second, shown
    // as "30".
    EXPECT_EQ(demonstration.controls.about_speed.caption(), "30");

    demonstration.FormHide();
    clock.advance_seconds(1.0);
    // Once hidden, no frame runs however long has passed.
    EXPECT_FALSE(demonstration.frame_routine());
}

TEST(about_demonstration, fixed_seed_and_controls_draw_the_same_frames) {
    // Each run builds its own clock, generator and demonstration, so the two runs share nothing
    // but the seed and the control positions.
    const auto run = [] {
        fake_tick_clock clock;
        uniform_random random(4242);
        about_demonstration demonstration(clock, random);
        demonstration.FormCreate(test_images());
        demonstration.FormShow(numbered_palette(), palette_colours);
        demonstration.controls.pause_sc.set_position(5);
        demonstration.controls.morph_sc.set_position(1);
        std::vector<std::uint8_t> frames;
        for (int frame = 0; frame < 120; ++frame) {
            demonstration.advance_and_draw();
            const DIBsurfaceobject& surface = *demonstration.surface();
            // Keeps every tenth frame, twelve frames' bytes in all.
            if (frame % 10 == 9) frames.insert(frames.end(), surface.bits(), surface.bits() + surface.size_bytes());
        }
        return frames;
    };
    const std::vector<std::uint8_t> first = run();
    EXPECT_EQ(run(), first);
    // More than 1000 lit bytes show that the compared frames are not blank, so the equality above
    // means something.
    EXPECT_GT(std::count_if(first.begin(), first.end(), [](std::uint8_t pixel) { return pixel != 0; }), 1000);
}

}  // namespace
}  // namespace quor
