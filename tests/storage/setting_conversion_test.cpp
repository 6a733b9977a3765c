/*
 * Tests the conversion between settings_controls and setting lines. controls_to_lines writes a
 * name line and one line per catalogued control, each name right-aligned in twenty columns with
 * tab-separated values. lines_to_controls applies lines back onto the form, running control
 * handlers as it goes, and stops with a control_error at the first bad line. Fixture libraries of
 * three settings check byte-for-byte round trips through Quor_setting's text form.
 */
#include "engine/control_error.h"
#include "engine/parameter_catalogue.h"
#include "storage/quor_setting.h"
#include "storage/setting_conversion.h"
#include "storage/setting_lines.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace quor {
namespace {

using lines = std::vector<std::string>;

// The items the palette list is filled with; selections and palette lines name these.
const std::array shipped_palettes = {"FIRE.PAL", "ICE.PAL", "RAINBOW.PAL", "SUNSET.PAL"};

std::string read_file(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
}

// The library fixture in the repository, and the shared copy when there is one.
std::vector<std::filesystem::path> library_fixtures() {
    // The repository copy is always listed, so a missing file fails the tests instead of shrinking
    // the loop.
    std::vector<std::filesystem::path> paths = {std::filesystem::path(QUOR_TEST_DIR) /
                                                "storage/fixtures/lzh/library3.txt"};
    const std::filesystem::path shared = std::filesystem::path(QUOR_SHARED_DIR) / "fixtures/lzh/library3.txt";
    if (std::filesystem::exists(shared)) paths.push_back(shared);
    return paths;
}

// The control line of a setting that names the control; empty when none does.
std::string line_of(const lines& setting, std::string_view control_name) {
    std::vector<std::string> fields;
    // Starts at 1 to skip the name line; a line whose split gives no fields is passed over, and
    // the first matching line wins.
    for (std::size_t index = 1; index < setting.size(); ++index) {
        if (!split_fields(setting[index], fields).empty() && fields.front() == control_name) return setting[index];
    }
    return {};
}

std::vector<Quor_setting> read_library(std::string_view text) {
    text_reader reader(text);
    std::vector<Quor_setting> settings;
    // Reads blocks until the reader is exhausted; a failed block is still kept in the vector and
    // reported by its 1-based position.
    while (!reader.at_end()) {
        Quor_setting& setting = settings.emplace_back();
        EXPECT_TRUE(setting.ReadText(reader)) << "block " << settings.size();
    }
    return settings;
}

TEST(controls_to_lines, writes_the_designed_form_as_right_aligned_names_and_tab_separated_values) {
    settings_controls form;
    lines written = {"stale"};
    // The out-parameter form replaces the stale content rather than appending to it, as the size
    // check shows.
    controls_to_lines(form, written, "Temp setting");
    // The name and a line for every catalogued control but the palette list, which has no selection.
    const std::size_t lines_without_palette = parameter_catalogue().size();
    ASSERT_EQ(written.size(), lines_without_palette) << "no palette selected, no palette line";
    EXPECT_EQ(written[0], "Temp setting");
    // Names are right-aligned to twenty characters: "Screensaver" has 11, so it gets 9 leading
    // spaces.
    EXPECT_EQ(line_of(written, "Screensaver"), "         Screensaver\tFALSE");
    // Scroll bars write minimum, maximum and position; check boxes and radio buttons write TRUE or
    // FALSE.
    EXPECT_EQ(line_of(written, "max_polygons"), "        max_polygons\t0\t100\t0");
    EXPECT_EQ(line_of(written, "ran_rotation"), "        ran_rotation\tFALSE");
    EXPECT_EQ(line_of(written, "rot_ran_per"), "         rot_ran_per\tTRUE");
    EXPECT_EQ(line_of(written, "palette_inc"), "         palette_inc\t-128\t128\t0");
    EXPECT_EQ(line_of(written, "pause_freeze"), "        pause_freeze\tFALSE");
    EXPECT_EQ(line_of(written, "speed_scroll"), "        speed_scroll\t1\t200\t1");

    form.fill_palette_list(shipped_palettes);
    form.palette_list.set_item_index(1);
    form.in_out.set_checked(true);
    // The minimum is lowered first, so that -37 lies within the range.
    form.density10.set_minimum(-100);
    form.density10.set_position(-37);
    written = controls_to_lines(form, "");
    // A selected palette adds its own line, one more than before.
    ASSERT_EQ(written.size(), lines_without_palette + 1);
    EXPECT_EQ(written[0], "");
    EXPECT_EQ(line_of(written, "in_out"), "              in_out\tTRUE");
    EXPECT_EQ(line_of(written, "density10"), "           density10\t-100\t100\t-37");
    EXPECT_EQ(line_of(written, "palette_list"), "        palette_list\tICE.PAL");
    // A name of twenty or more characters gets no padding and is not truncated.
    EXPECT_EQ(padded_control_name("a_name_longer_than_twenty"), "a_name_longer_than_twenty");
}

TEST(setting_text, the_fixture_library_reads_and_writes_back_byte_for_byte) {
    for (const auto& path : library_fixtures()) {
        const std::string text = read_file(path);
        ASSERT_FALSE(text.empty()) << path;
        const auto settings = read_library(text);
        // The library holds three settings; the first has its name line plus 62 control lines.
        ASSERT_EQ(settings.size(), 3u) << path;
        EXPECT_EQ(settings[0].name(), "Sample setting 1");
        EXPECT_EQ(settings[0].control_strings.size(), 63u);
        EXPECT_TRUE(settings[0].screensave());
        EXPECT_FALSE(settings[1].screensave());

        std::string written;
        for (const auto& setting : settings) setting.WriteText(written);
        // Writing the read settings back must reproduce the file exactly, line ends included.
        EXPECT_EQ(written, text) << path;
    }
}

TEST(setting_text, each_fixture_setting_applied_to_the_form_is_written_again_unchanged) {
    for (const auto& path : library_fixtures()) {
        settings_controls form;
        form.fill_palette_list(shipped_palettes);
        for (const auto& setting : read_library(read_file(path))) {
            // One form is reused across settings, so each setting's lines must come back unchanged
            // despite the state left by the setting before.
            lines_to_controls(form, setting.control_strings);
            EXPECT_EQ(controls_to_lines(form, setting.name()), setting.control_strings) << setting.name();
        }
        // After the settings have been applied, f_speed shows "0" even though no line sets it.
        EXPECT_EQ(form.f_speed.caption(), "0");
    }
}

TEST(lines_to_controls, applies_names_without_regard_to_case_and_flags_only_for_exact_TRUE) {
    settings_controls form;
    form.fill_palette_list(shipped_palettes);
    form.palette_list.set_item_index(0);
    form.in_out.set_checked(true);
    // Control names match regardless of case, but a flag is checked only for the exact value TRUE,
    // so "True" unchecks in_out. The palette name also matches regardless of case, and buttons and
    // unknown names are skipped.
    lines_to_controls(form, {"ignored name line", "MAX_POLYGONS\t0\t100\t7", "in_out\tTrue", "rub_out\tTRUE",
                             "rot_ran_per\tFALSE",  // leaves its group with none checked
                             "palette_list\tsunset.pal", "designed_speed\t42",
                             "f_speed\t9",      // a label other than designed_speed
                             "rot_zero\tTRUE",  // a button
                             "no_such_control\t1\t2\t3"});
    EXPECT_EQ(form.max_polygons.position(), 7);
    EXPECT_FALSE(form.in_out.checked());
    EXPECT_TRUE(form.rub_out.checked());
    EXPECT_FALSE(form.rot_ran_per.checked());
    EXPECT_FALSE(form.rot_ran_ran.checked());
    EXPECT_EQ(form.palette_list.selected_item(), "SUNSET.PAL");
    EXPECT_EQ(form.designed_speed.caption(), "42");
    // Among labels only designed_speed takes a value; f_speed shows "0" after a completed run,
    // whatever its line says.
    EXPECT_EQ(form.f_speed.caption(), "0");
}

TEST(lines_to_controls, an_unknown_or_split_palette_name_leaves_no_selection) {
    // A name not in the list, or one with a space inside, clears the existing selection instead of
    // keeping it.
    for (std::string line : {"palette_list\tNOT.PAL", "palette_list\tICE .PAL"}) {
        settings_controls form;
        form.fill_palette_list(shipped_palettes);
        form.palette_list.set_item_index(2);
        lines_to_controls(form, {"n", line});
        EXPECT_FALSE(form.palette_list.has_selection()) << line;
    }
    // No palette line at all keeps the selection.
    settings_controls form;
    form.fill_palette_list(shipped_palettes);
    form.palette_list.set_item_index(2);
    // Lines from a fresh form have no palette line, since nothing is selected there.
    lines_to_controls(form, controls_to_lines(settings_controls(), "other"));
    EXPECT_EQ(form.palette_list.item_index(), 2);
}

TEST(lines_to_controls, a_bad_line_stops_with_the_toolkit_message_after_the_lines_before_it) {
    struct bad_line {
        std::string line;
        std::string message;
    };
    // Missing fields give the list index message, and non-integers or numbers beyond int32 give
    // the integer message. A minimum above the maximum gives the scroll-bar message. A lone 150
    // fails on range rather than on its missing fields, so the range is checked before those are
    // noticed.
    const std::vector<bad_line> cases = {
        {"", "List index out of bounds"},
        {" \t ", "List index out of bounds"},
        {"in_out", "List index out of bounds"},
        {"palette_list", "List index out of bounds"},
        {"designed_speed", "List index out of bounds"},
        {"vanishing\t0\t100", "List index out of bounds"},
        {"vanishing\tten\t100\t5", "'ten' is not a valid integer value"},
        {"vanishing\t0\t100\t5.5", "'5.5' is not a valid integer value"},
        {"vanishing\t0\t99999999999\t5", "'99999999999' is not a valid integer value"},
        {"vanishing\t50\t10\t20", "Scrollbar property out of range"},
        {"vanishing\t150\t10\t20", "Scrollbar property out of range"},
        {"vanishing\t150", "Scrollbar property out of range"},
    };
    for (const auto& c : cases) {
        settings_controls form;
        try {
            lines_to_controls(form, {"n", "max_polygons\t0\t100\t33", c.line, "rub_out\tTRUE"});
            ADD_FAILURE() << "accepted: " << c.line;
        } catch (const control_error& error) {
            EXPECT_EQ(error.what(), c.message) << c.line;
        }
        // Lines before the bad one stay applied, and lines after it are not applied.
        EXPECT_EQ(form.max_polygons.position(), 33) << c.line;
        EXPECT_FALSE(form.rub_out.checked()) << c.line;
        // f_speed keeps the form's initial "1", unlike the "0" a completed run leaves.
        EXPECT_EQ(form.f_speed.caption(), "1") << c.line;
    }
}

TEST(lines_to_controls, a_sound_range_loads_whatever_range_the_bar_had_before) {
    settings_controls form;
    form.density1.set_range(-100, 0);
    // A minimum of 10 lies above density1's old maximum of 0, yet the whole triple loads;
    // perspective's position 0 is clamped to its new maximum of -10.
    lines_to_controls(form, {"n", "density1\t10\t100\t40", "vanishing\t200\t300\t250", "perspective\t-50\t-10\t0"});
    EXPECT_EQ(form.density1.minimum(), 10);
    EXPECT_EQ(form.density1.position(), 40);
    EXPECT_EQ(form.vanishing.minimum(), 200);
    EXPECT_EQ(form.vanishing.maximum(), 300);
    EXPECT_EQ(form.vanishing.position(), 250);
    EXPECT_EQ(form.perspective.maximum(), -10);
    EXPECT_EQ(form.perspective.position(), -10);
}

TEST(lines_to_controls, runs_the_controls_handlers_line_by_line) {
    settings_controls form;
    std::vector<std::string> events;
    form.fix_speed.on_click = [&](check_box& box) {
        events.push_back("fix_speed " + std::string(box.checked() ? "on" : "off"));
    };
    form.speed_scroll.on_change = [&](scroll_bar& bar) { events.push_back("speed " + std::to_string(bar.position())); };
    lines_to_controls(form, {"n", "fix_speed\tTRUE", "speed_scroll\t1\t200\t30", "speed_scroll\t1\t200\t30",
                             "speed_scroll\t50\t200\t30"});
    // Each line fires its control's handler. The repeated speed line changes nothing and fires
    // nothing, while the last line's minimum of 50 pushes position 30 up to 50, which does fire.
    EXPECT_EQ(events, (lines{"fix_speed on", "speed 30", "speed 50"}));
}

}  // namespace
}  // namespace quor
