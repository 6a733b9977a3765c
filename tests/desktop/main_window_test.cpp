/*
 * Exercises the main window's idle frames, pause modes, settings form round trips and automatic
 * cycling against recording fakes. The fixture gathers a palette, form and option controls, a
 * seeded random source, a fake microsecond clock and an engine log into main_window_services. It
 * builds the window lazily, so each test can set controls first. The settings form and pick hooks
 * call back into members that tests reassign, which lets a test act while the form is shown or
 * make a pick fail. seed_drawing_one steers the uniform generator so that a frame's draw comes out
 * as 1, which makes cycle timing testable.
 */
#include "desktop/main_window.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <limits>
#include <random>
#include <stdexcept>
#include <string>

#include "desktop/settings_form.h"
#include "session/frame_pacing.h"
#include "support/recording_rings.h"
#include "storage/setting_conversion.h"
#include "support/fake_tick_clock.h"
#include "support/recording_message_box.h"

namespace quor {
namespace {

constexpr std::int64_t ticks_per_second = 1'000'000;

using testing::engine_log;

// A palette directory with one file of 20 distinct colours, removed afterwards.
class palette_folder {
public:
    palette_folder() {
        std::random_device seed;
        // A random suffix keeps concurrent or leftover runs from sharing a folder.
        path_ = std::filesystem::temp_directory_path() / ("quor_window_" + std::to_string(seed()));
        std::filesystem::create_directories(path_ / "palette");
        std::ofstream file(path_ / "palette" / "TEST.PAL", std::ios::binary);
        // The first line gives the colour count, then one line per colour; red runs 0, 10, up to
        // 190.
        file << "20\r\n";
        for (int colour = 0; colour < 20; ++colour) file << colour * 10 << " 0 0\r\n";
    }
    ~palette_folder() {
        std::error_code ignored;
        // The non-throwing overload keeps the destructor from throwing if removal fails.
        std::filesystem::remove_all(path_, ignored);
    }
    std::string program_dir() const { return path_.string() + "/"; }

private:
    std::filesystem::path path_;
};

// The seed after which Random(n) draws 1 (n of 2 or more): the next seed must be
// the smallest s with s * n >= 2^32, and the step s -> s * 134775813 + 1 is undone
// with the multiplier's inverse modulo 2^32.
std::uint32_t seed_drawing_one(std::uint32_t n) {
    // Ceiling division in 64 bits: for n = 2 it gives (2^32 + 1) / 2 = 2^31, and 2^31 * 2 reaches
    // 2^32.
    const std::uint64_t next = ((std::uint64_t{1} << 32) + n - 1) / n;
    std::uint32_t inverse = 134775813u;
    // Newton's step for an inverse modulo 2^32: an odd number is its own inverse modulo 8, and
    // each round doubles the correct low bits, so five rounds more than cover 32 bits.
    for (int round = 0; round < 5; ++round) inverse *= 2u - 134775813u * inverse;
    // Undoing s * multiplier + 1 = next gives s = (next - 1) * inverse modulo 2^32.
    return static_cast<std::uint32_t>(next - 1) * inverse;
}

class main_window_test : public ::testing::Test {
protected:
    main_window_test() {
        // The clock starts 1000 seconds in, so cycle times in the tests read as 1000 plus the
        // seconds that pass.
        clock.advance_seconds(1000);
        palette.set_palette_dir(folder.program_dir());
        palette.read_palette_file("TEST.PAL");
        // Every engine built loads the form's palette.
        form.fill_palette_list(std::vector<std::string>{"TEST.PAL"});
        form.palette_list.set_item_index(0);
        form.palette_inc.set_position(128);
        form.designed_speed.set_caption("25");
        options.Run_mode.set_checked(false);
    }

    main_window& window() {
        // Built on first use with a 64 by 48 target, after the test has set the controls it needs.
        if (!window_) window_ = std::make_unique<main_window>(services(), 64, 48);
        return *window_;
    }
    main_window_services services() {
        return {form,
                options,
                palette,
                random,
                messages,
                cursors,
                clock,
                testing::recording_factory(engines),
                [this] { return settings_form(); },
                [this](bool tagged_only) {
                    // Each pick records whether only tagged settings were asked for, then throws
                    // when pick_fails is set.
                    picks.push_back(tagged_only);
                    if (pick_fails) throw std::runtime_error("a damaged setting");
                },
                [this] { return about_box_visible; }};
    }

    bool frame() {
        // done starts true, so the result shows what idle_frame wrote into it.
        bool done = true;
        window().idle_frame(done);
        return done;
    }
    // Entry 10 of the palette: if it changes between frames, the palette turned.
    std::uint32_t first_animated_colour() const { return palette.colours()[10]; }

    palette_folder folder;
    recording_message_box messages;
    animation_palette palette{messages};
    settings_controls form;
    options_controls options;
    // A fixed seed makes every run draw the same numbers.
    random_generators random{12345};
    testing::recording_cursor cursors;
    fake_tick_clock clock{ticks_per_second};
    engine_log engines;
    std::vector<bool> picks;
    bool pick_fails = false;
    bool about_box_visible = false;
    // What the settings form does while it is shown; answers Cancel unless told.
    std::function<modal_result()> settings_form = [] { return modal_result::cancel; };
    std::unique_ptr<main_window> window_;
};

TEST_F(main_window_test, each_pause_mode_moves_what_it_should) {
    struct mode_case {
        const char* name;
        radio_button settings_controls::*mode;
        bool paused;
        bool rotates;
        bool steps;
        bool done;
    };
    const mode_case cases[] = {
        {"running", &settings_controls::pause_continue, false, true, true, false},
        {"total freeze", &settings_controls::pause_freeze, true, false, false, false},
        {"continue cycling", &settings_controls::pause_continue, true, true, false, false},
        {"mouse move cycling", &settings_controls::pause_mouse, true, true, false, true},
    };
    for (const mode_case& test : cases) {
        SCOPED_TRACE(test.name);
        (form.*test.mode).set_checked(true);
        // The window is shared across cases, so the right button is pressed only when the pause
        // state must change.
        if (window().paused() != test.paused) window().FormMouseDown(mouse_button::right);
        const std::uint32_t colour = first_animated_colour();
        const int steps = engines.steps;
        const bool done = frame();
        EXPECT_EQ(first_animated_colour() != colour, test.rotates);
        EXPECT_EQ(engines.steps - steps, test.steps ? 1 : 0);
        // Only mouse-move cycling reports the frame as done.
        EXPECT_EQ(done, test.done);
    }
}

TEST_F(main_window_test, only_the_right_button_toggles_the_pause) {
    window().FormMouseDown(mouse_button::left);
    window().FormMouseDown(mouse_button::middle);
    EXPECT_FALSE(window().paused());
    window().FormMouseDown(mouse_button::right);
    EXPECT_TRUE(window().paused());
    window().FormMouseDown(mouse_button::right);
    EXPECT_FALSE(window().paused());
}

TEST_F(main_window_test, a_still_palette_step_never_rotates) {
    form.palette_inc.set_position(0);
    const std::uint32_t colour = first_animated_colour();
    // With a palette step of zero, 200 frames still step the engine 200 times but never move a
    // colour.
    for (int frame_number = 0; frame_number < 200; ++frame_number) frame();
    EXPECT_EQ(first_animated_colour(), colour);
    EXPECT_EQ(engines.steps, 200);
}

TEST_F(main_window_test, ok_rebuilds_from_the_form_and_ends_the_pause) {
    window().FormMouseDown(mouse_button::right);
    window().FormMouseMove(5, 7);
    frame();
    clock.advance_seconds(10);
    settings_form = [this] {
        EXPECT_TRUE(window().settings_open());
        EXPECT_EQ(form.f_speed.caption(), "25");  // the average, which starts at the designed speed
        form.designed_speed.set_caption("50");
        form.palette_inc.set_position(-128);
        return modal_result::ok;
    };
    window().screen().set_pixel(3, 3, 200);
    window().FormClick();

    EXPECT_FALSE(window().paused());
    EXPECT_FALSE(window().settings_open());
    // One engine is built with the window and one on OK.
    EXPECT_EQ(engines.built, 2);
    // The rebuild clears the screen, wiping the pixel set before the click.
    EXPECT_EQ(window().screen().pixel(3, 3), 0);
    // A designed speed of 50 gives a period of 1 / 50 = 0.02 seconds.
    EXPECT_DOUBLE_EQ(window().regulator().frame_period(), 0.02);
    // The phase step is the new palette_inc position, -128, times 5000.
    EXPECT_EQ(window().phase().step(), -128 * 5000);
    // The cycle restarts at the current time: 1000 from the fixture plus 10 advanced in this test.
    EXPECT_DOUBLE_EQ(window().last_cycle(), 1010.0);
    // The mouse position recorded before the pause survives the rebuild.
    EXPECT_EQ(window().mouse().mouse_x, 5);
    EXPECT_EQ(window().mouse().mouse_y, 7);
}

// Without speed fixing a display shows a frame each refresh, however fast the
// drawing: "Current speed" is what it shows, and "Set" adopts that.
TEST_F(main_window_test, set_adopts_the_speed_shown_when_the_display_paces_the_frames) {
    form.fix_speed.set_checked(false);
    settings_form_hooks hooks;
    quor::settings_form behaviour(form, hooks, palette);  // "Set" works through it
    frame_pacing pacing(clock, 60.0);
    clock.set_ticks_per_reading(20);  // each reading takes 20 microseconds, and so does the drawing
    for (int frame_number = 0; frame_number < 1000; ++frame_number) {
        // The clock jumps to each slot the 60 Hz pacing asks for, so the display rather than the
        // drawing sets the speed.
        clock.advance_seconds(pacing.seconds_until_frame(window().session()));
        frame();
        pacing.frame_ran(window().session());
    }
    settings_form = [this] {
        EXPECT_EQ(form.f_speed.caption(), "60");
        form.Set_speed.click();
        return modal_result::ok;
    };
    window().FormClick();
    EXPECT_EQ(form.designed_speed.caption(), "60");
    EXPECT_DOUBLE_EQ(window().regulator().frame_period(), 1.0 / 60.0);
}

TEST_F(main_window_test, cancel_restores_the_controls_and_changes_nothing_else) {
    form.max_polygons.set_position(20);
    window().FormMouseDown(mouse_button::right);
    const double started = window().last_cycle();
    const std::vector<std::string> before = controls_to_lines(form, "before");
    clock.advance_seconds(10);
    settings_form = [this] {
        form.max_polygons.set_position(5);
        form.pause_mouse.set_checked(true);
        return modal_result::cancel;
    };
    window().FormClick();

    // Cancel puts back every control as the snapshot taken before the form had it.
    EXPECT_EQ(controls_to_lines(form, "before"), before);
    EXPECT_TRUE(window().paused());
    EXPECT_FALSE(window().settings_open());
    EXPECT_EQ(engines.built, 1);
    // Ten seconds passed while the form was open, yet the cycle start is unchanged.
    EXPECT_DOUBLE_EQ(window().last_cycle(), started);
}

TEST_F(main_window_test, with_live_preview_the_rings_run_behind_the_form_and_follow_each_change) {
    options.live_preview.set_checked(true);
    options.Run_mode.set_checked(true);
    window();
    clock.advance_seconds(1000);  // far beyond any cycle, which waits while the form is open
    settings_form = [this] {
        // With live preview the window does not report the form as open, so its frames keep
        // stepping the engine.
        EXPECT_FALSE(window().settings_open());
        const int steps = engines.steps;
        frame();
        EXPECT_EQ(engines.steps, steps + 1) << "the frames run";
        form.max_polygons.set_position(33);
        form.magnification.set_position(40);
        frame();
        // Two control changes before one frame cause a single rebuild.
        EXPECT_EQ(engines.built, 2) << "rebuilt once for the changes before the frame";
        EXPECT_TRUE(picks.empty());
        return modal_result::cancel;
    };
    window().FormClick();
    EXPECT_EQ(engines.built, 3) << "Cancel shows the snapshot again";
    EXPECT_NE(form.max_polygons.position(), 33);
    // Changes after the form closed are the program's own: no rebuild for them.
    options.Run_mode.set_checked(false);
    form.max_polygons.set_position(34);
    frame();
    EXPECT_EQ(engines.built, 3);
}

TEST_F(main_window_test, asks_to_stop_auto_cycling_only_for_changes_made_by_hand) {
    struct question_case {
        const char* name;
        bool run_mode;
        bool loaded;
        bool changed;
        bool answer;
        bool asked;
        bool cycling_after;
    };
    const question_case cases[] = {
        {"changed by hand, yes", true, false, true, true, true, false},
        {"changed by hand, no", true, false, true, false, true, true},
        {"nothing changed", true, false, false, true, false, true},
        {"a setting was loaded", true, true, true, true, false, true},
        {"not cycling", false, false, true, true, false, false},
    };
    for (const question_case& test : cases) {
        SCOPED_TRACE(test.name);
        options.Run_mode.set_checked(test.run_mode);
        messages.questions.clear();
        messages.answers = {test.answer};
        settings_form = [this, &test] {
            form.setting_loaded = test.loaded;
            // Toggles vanishing between 0 and 1, so it changes whatever its position was.
            if (test.changed) form.vanishing.set_position(form.vanishing.position() == 0 ? 1 : 0);
            return modal_result::ok;
        };
        window().FormClick();
        // The question is asked only when cycling is on, nothing was loaded, and a control
        // changed.
        EXPECT_EQ(messages.questions, test.asked ? std::vector<std::string>{std::string(auto_cycling_question)}
                                                 : std::vector<std::string>{});
        EXPECT_EQ(options.Run_mode.checked(), test.cycling_after);
    }
}

TEST_F(main_window_test, settings_changed_compares_every_line_exactly) {
    const std::vector<std::string> snapshot = controls_to_lines(form, temporary_setting_name);
    // The current controls under the same name match the snapshot.
    EXPECT_FALSE(window().settings_changed(snapshot));
    std::vector<std::string> longer = snapshot;
    longer.push_back("extra");
    EXPECT_TRUE(window().settings_changed(longer));
    // Lines written under another setting name count as a change.
    EXPECT_TRUE(window().settings_changed(controls_to_lines(form, "temp setting")));
    std::vector<std::string> one_space_more = snapshot;
    // A single trailing space on one line is enough to differ.
    one_space_more[1] += ' ';
    EXPECT_TRUE(window().settings_changed(one_space_more));
}

TEST_F(main_window_test, frames_under_the_settings_form_only_show_the_screen) {
    options.Run_mode.set_checked(true);
    options.min_seconds = 0;
    options.max_seconds = 1;
    settings_form = [this] {
        clock.advance_seconds(5);
        const std::uint32_t colour = first_animated_colour();
        // While the form is open every frame returns false and neither rotates the palette nor
        // steps the engine nor picks.
        for (int frame_number = 0; frame_number < 20; ++frame_number) EXPECT_FALSE(frame());
        EXPECT_EQ(first_animated_colour(), colour);
        EXPECT_EQ(engines.steps, 0);
        EXPECT_TRUE(picks.empty());
        return modal_result::cancel;
    };
    window().FormClick();
    EXPECT_FALSE(window().settings_open());
}

TEST_F(main_window_test, a_failed_rebuild_closes_the_form_and_keeps_the_old_engine) {
    settings_form = [this] {
        engines.fail_next_build = true;
        return modal_result::ok;
    };
    // The build error leaves FormClick, yet the form is reported closed and the first engine still
    // steps.
    EXPECT_THROW(window().FormClick(), std::runtime_error);
    EXPECT_FALSE(window().settings_open());
    frame();
    EXPECT_EQ(engines.steps, 1);
}

TEST_F(main_window_test, a_window_whose_first_engine_fails_shows_why_and_runs_on) {
    engines.fail_next_build = true;
    frame();
    // The failed first build shows its error text once, and frames run without an engine until a
    // later build succeeds.
    EXPECT_EQ(messages.messages, std::vector<std::string>{"damaged palette"});
    EXPECT_EQ(engines.steps, 0);
    engines.fail_next_build = false;
    settings_form = [] { return modal_result::ok; };
    window().FormClick();
    frame();
    EXPECT_EQ(engines.steps, 1);
}

TEST_F(main_window_test, auto_cycling_waits_for_the_minimum_and_never_outlasts_the_maximum) {
    options.Run_mode.set_checked(true);
    options.cycle_all.set_checked(true);
    options.min_seconds = 30;
    options.max_seconds = 60;
    window();
    // Thirty seconds in tenths reaches but does not pass the 30-second minimum, and no pick
    // happens.
    for (int tenth = 0; tenth < 300; ++tenth) {
        clock.advance_seconds(0.1);
        frame();
    }
    EXPECT_TRUE(picks.empty());

    // Between the two times only a draw of 1 ends the setting.
    clock.set_now(1045 * ticks_per_second);
    // The seed next to the one that draws 1 gives another draw, so nothing ends.
    random.uniform.set_seed(seed_drawing_one(64 * 60) + 1);
    frame();
    EXPECT_TRUE(picks.empty());
    random.uniform.set_seed(seed_drawing_one(64 * 60));
    frame();
    ASSERT_EQ(picks, std::vector<bool>{false});
    EXPECT_EQ(engines.built, 2);
    // The new cycle is timed from the pick at 1045 seconds.
    EXPECT_DOUBLE_EQ(window().last_cycle(), 1045.0);

    // Past the maximum the first frame ends it, whatever the draw.
    options.cycle_tagged.set_checked(true);
    // The maximum runs out at 1045 + 60 = 1105 seconds; one tick past it forces a pick.
    clock.set_now(1105 * ticks_per_second + 1);
    frame();
    // With cycle_tagged checked, the second pick asks for tagged settings only.
    EXPECT_EQ(picks, (std::vector<bool>{false, true}));
}

TEST_F(main_window_test, auto_cycling_rests_while_paused_or_switched_off) {
    options.min_seconds = 1;
    options.max_seconds = 2;
    window();
    clock.advance_seconds(10);
    // Run mode is still off here, so this frame picks nothing even though the 2-second maximum has
    // passed.
    frame();
    options.Run_mode.set_checked(true);
    window().FormMouseDown(mouse_button::right);
    frame();
    EXPECT_TRUE(picks.empty());
    window().FormMouseDown(mouse_button::right);
    frame();
    // Once unpaused, the first frame is past the maximum and picks.
    EXPECT_EQ(picks.size(), 1u);
}

// The error goes to the message box once; were the cycle not timed before the
// pick, every frame after the maximum would pick, and fail, again.
TEST_F(main_window_test, a_pick_that_fails_waits_for_the_next_cycle) {
    options.Run_mode.set_checked(true);
    options.min_seconds = 1;
    options.max_seconds = 2;
    pick_fails = true;
    window();
    clock.advance_seconds(3);
    // The pick's exception escapes the frame, and the message box sees it once.
    EXPECT_THROW(frame(), std::runtime_error);
    for (int frames = 0; frames < 10; ++frames) {
        clock.advance_seconds(0.01);
        frame();
    }
    EXPECT_EQ(picks.size(), 1u);
    EXPECT_EQ(engines.built, 1) << "the old engine runs on";
}

TEST_F(main_window_test, a_huge_maximum_time_still_draws_in_range) {
    options.Run_mode.set_checked(true);
    options.min_seconds = 0;
    options.max_seconds = std::numeric_limits<std::int32_t>::max();
    window();
    clock.advance_seconds(1);
    // The draw range is the largest 32-bit signed value here; the frame must still pick without
    // going out of range.
    random.uniform.set_seed(seed_drawing_one(std::numeric_limits<std::int32_t>::max()));
    frame();
    EXPECT_EQ(picks.size(), 1u);
}

TEST_F(main_window_test, the_designed_speed_is_a_whole_number_of_one_or_more) {
    // Any caption that is not a plain whole number of one or more gives a one-second period; "25"
    // gives 1 / 25 = 0.04.
    const std::pair<const char*, double> cases[] = {{"25", 0.04}, {"200", 0.005}, {"0", 1.0},  {"-5", 1.0},
                                                    {"", 1.0},    {"12x", 1.0},   {" 7", 1.0}, {"99999999999", 1.0}};
    for (const auto& [caption, period] : cases) {
        SCOPED_TRACE(caption);
        form.designed_speed.set_caption(caption);
        window().restart_rings();
        EXPECT_DOUBLE_EQ(window().regulator().frame_period(), period);
    }
}

TEST_F(main_window_test, a_repaint_draws_every_ring_unless_the_about_box_shows) {
    window().FormPaint();
    EXPECT_EQ(engines.repaints, 1);
    about_box_visible = true;
    window().FormPaint();
    // While the about box is visible a repaint draws nothing, so the count stays at 1.
    EXPECT_EQ(engines.repaints, 1);
}

TEST_F(main_window_test, every_engine_built_chooses_the_cursor_the_form_asks_for) {
    form.hide_cursor.set_checked(true);
    window();
    // Hiding the cursor chooses cursor 2; showing it chooses 1.
    EXPECT_EQ(cursors.chosen, std::vector<int>{2});
    form.hide_cursor.set_checked(false);
    window().restart_rings();
    EXPECT_EQ(cursors.chosen, (std::vector<int>{2, 1}));
    // A build that fails chooses nothing.
    engines.fail_next_build = true;
    EXPECT_THROW(window().restart_rings(), std::runtime_error);
    EXPECT_EQ(cursors.chosen, (std::vector<int>{2, 1}));
}

TEST_F(main_window_test, the_geometry_follows_the_target_size) {
    EXPECT_EQ(window().screen().width(), 64);
    EXPECT_EQ(window().screen().height(), 48);
    // For 64 by 48 the centre is each size halved minus one, and half_size follows the height: 48
    // / 2 - 1 = 23.
    EXPECT_EQ(window().geometry().centre_x, 31);
    EXPECT_EQ(window().geometry().centre_y, 23);
    EXPECT_EQ(window().geometry().half_size, 23);
}

}  // namespace
}  // namespace quor
