/*
 * Exercises options_dialog through the controls it is bound to. Tests type into options, call the
 * dialog's handlers by hand, and read back modal_result, focus_back, the recorded messages or
 * library.library_modified. They check that OK closes only on two valid times, that leaving a time
 * box rewrites its text as the number read and stores it, and that the up-down buttons refuse to
 * step while max is not above min. They also check that the settings file name is trimmed and
 * checked before the library takes it.
 */
#include "desktop/options_dialog.h"

#include "storage/configuration.h"
#include "support/recording_message_box.h"
#include "support/temporary_directory.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quor {
namespace {

// The dialog is declared last, so it is constructed after the controls, message box and library it
// is given, because members are built in declaration order.
struct options_dialog_test : ::testing::Test {
    options_controls options;
    recording_message_box messages;
    settings_library library;
    options_dialog dialog{options, messages, &library};
};

TEST_F(options_dialog_test, ok_closes_only_on_two_valid_times_with_min_below_max) {
    struct time_case {
        const char* min;
        const char* max;
        bool closes;
    };
    // Valid means each time within 1..3600 and min strictly below max. "45"/"45" fails on
    // equality, and "0" and "4000" fall outside the range. "1"/"3600" shows that both ends are
    // allowed, while "3601", one past the top, is not.
    for (const time_case& c : {time_case{"30", "60", true},
                               {"60", "30", false},
                               {"45", "45", false},
                               {"0", "60", false},
                               {"4000", "60", false},
                               {"1", "3600", true},
                               {"30", "3601", false}}) {
        SCOPED_TRACE(std::string(c.min) + " / " + c.max);
        // A refusal records exactly one message, so the record is emptied each round before being
        // compared with zero or one entry.
        messages.messages.clear();
        // Shown again each round, so every case starts from a freshly shown dialog rather than
        // from the previous case's result.
        dialog.FormShow();
        options.min_time.set_text(c.min);
        options.max_time.set_text(c.max);
        dialog.OK_btnClick();
        EXPECT_EQ(dialog.modal_result(), c.closes ? modal_result::ok : modal_result::still_open);
        EXPECT_EQ(messages.messages,
                  c.closes ? std::vector<std::string>{} : std::vector<std::string>{invalid_times_message});
        // The dialog keeps the values as typed.
        EXPECT_EQ(options.min_time.text(), c.min);
    }
    // The text is pinned byte for byte, including the CRLF and the four-space indent.
    EXPECT_EQ(std::string(invalid_times_message),
              "Min and Max time settings are invalid\r\n    (1->3600 allowed) and Min<Max");
}

TEST_F(options_dialog_test, leaving_a_time_box_below_one_keeps_the_focus_there) {
    options.min_time.set_text("0");
    // A box left below one refuses the exit and points focus_back at itself, yet its value is
    // still stored, as min_seconds being 0 shows.
    EXPECT_FALSE(dialog.min_timeExit());
    EXPECT_EQ(dialog.focus_back, &options.min_time);
    EXPECT_EQ(options.min_seconds, 0);
    dialog.focus_back = nullptr;
    options.max_time.set_text("90");
    EXPECT_TRUE(dialog.max_timeExit());
    EXPECT_EQ(dialog.focus_back, nullptr);
    EXPECT_EQ(options.max_seconds, 90);
}

TEST_F(options_dialog_test, a_time_text_is_left_as_the_plain_number_it_reads_as_and_stored_so) {
    struct read_case {
        const char* typed;
        const char* kept;
    };
    // Leading spaces and trailing text are dropped, so " 45 secs" keeps 45. A "$" marks hex, so
    // $3C is 3*16+12 = 60. A plus sign is dropped, text without digits reads as 0, and a negative
    // number survives as typed.
    for (const read_case& c : {read_case{" 45 secs", "45"}, {"$3C", "60"}, {"+20", "20"}, {"abc", "0"}, {"-5", "-5"}}) {
        options.min_time.set_text(c.typed);
        dialog.min_timeExit();
        EXPECT_EQ(options.min_time.text(), c.kept) << c.typed;
    }
    // What the configuration stores reads back as the number the dialog used.
    options.min_time.set_text("$1E");
    options.max_time.set_text("90 s");
    dialog.OK_btnClick();
    ASSERT_EQ(dialog.modal_result(), modal_result::ok);
    testing::temporary_directory directory;
    ASSERT_TRUE(write_configuration(options, directory.path(), messages));
    options_controls read_back;
    read_configuration(read_back, directory.path());
    EXPECT_EQ(read_back.min_seconds, 30);
    EXPECT_EQ(read_back.max_seconds, 90);
}

TEST_F(options_dialog_test, neither_up_down_steps_while_max_is_not_above_min) {
    options.min_time.set_text("59");
    options.max_time.set_text("60");
    // Allowed because before the step max 60 is above min 59. Afterwards both are 60, and every
    // step of either button, up or down, is refused until max is raised to 70.
    options.UpDown1.step_up();
    EXPECT_EQ(options.min_time.text(), "60");
    options.UpDown1.step_up();
    options.UpDown1.step_down();
    options.UpDown2.step_up();
    options.UpDown2.step_down();
    EXPECT_EQ(options.min_time.text(), "60");
    EXPECT_EQ(options.max_time.text(), "60");
    options.max_time.set_text("70");
    options.UpDown2.step_up();
    EXPECT_EQ(options.max_time.text(), "71");
}

TEST_F(options_dialog_test, two_time_boxes_below_one_do_not_take_the_focus_from_each_other) {
    // Both boxes are invalid, so every exit returns false; what the test follows is which box
    // focus_back names.
    options.min_time.set_text("0");
    options.max_time.set_text("0");
    dialog.FormShow();
    // The user leaves the minimum for the maximum: the minimum takes the focus back...
    EXPECT_FALSE(dialog.min_timeExit());
    ASSERT_EQ(dialog.focus_back, &options.min_time);
    dialog.focus_back = nullptr;
    // ...so the maximum is left too, and does not take it in turn.
    EXPECT_FALSE(dialog.max_timeExit());
    EXPECT_EQ(dialog.focus_back, nullptr);
    EXPECT_EQ(options.max_seconds, 0);
    // Once the minimum has it, leaving it takes it back again.
    dialog.time_box_entered(options.min_time);
    EXPECT_FALSE(dialog.min_timeExit());
    EXPECT_EQ(dialog.focus_back, &options.min_time);
    dialog.focus_back = nullptr;

    // A minimum put right is done taking the focus, and the maximum's turn comes.
    options.min_time.set_text("5");
    EXPECT_TRUE(dialog.min_timeExit());
    // With the minimum now valid, the maximum, still 0, claims focus_back itself.
    EXPECT_FALSE(dialog.max_timeExit());
    EXPECT_EQ(dialog.focus_back, &options.max_time);
}

TEST_F(options_dialog_test, the_file_name_is_trimmed_and_a_change_of_name_or_format_marks_the_library) {
    options.Settings_file_name.set_text("  My_settings \t");
    // Trimming happens in set_text itself, so text() never shows the spaces and tab.
    EXPECT_EQ(options.Settings_file_name.text(), "My_settings");
    EXPECT_FALSE(library.library_modified) << "not taken while typed";
    dialog.Settings_file_nameExit();
    EXPECT_TRUE(library.library_modified);

    library.library_modified = false;
    options.SaveText.set_checked(true);
    EXPECT_TRUE(library.library_modified);
    library.library_modified = false;
    options.UseCompression.set_checked(true);
    EXPECT_TRUE(library.library_modified);
}

TEST_F(options_dialog_test, a_file_name_that_leaves_the_program_folder_shows_why_and_gives_way_when_taken) {
    options.Settings_file_name.set_text("Kept");
    dialog.FormShow();
    library.library_modified = false;
    // The refused names cover a parent step, either slash, a bare "..", the empty name, a colon
    // and a control byte.
    for (const char* refused : {"../outside", "sub/file", "sub\\file", "..", "", "a:b", "bad\x01name"}) {
        options.Settings_file_name.set_text(refused);
        EXPECT_EQ(options.Settings_file_name.text(), refused) << "shown as typed";
        const std::string why = dialog.file_name_hint.caption();
        EXPECT_FALSE(why.empty()) << refused;
        dialog.Settings_file_nameExit();
        // On exit a refused name gives way to "Kept", the name held when the form was shown, and
        // the library stays unmarked.
        EXPECT_EQ(options.Settings_file_name.text(), "Kept") << refused;
        EXPECT_EQ(dialog.file_name_hint.caption(), why) << "still says why";
    }
    EXPECT_FALSE(library.library_modified);

    // OK takes the name too: an unusable one keeps the last good one.
    options.Settings_file_name.set_text("New name");
    EXPECT_TRUE(dialog.file_name_hint.caption().empty());
    options.Settings_file_name.set_text("New/name");
    options.min_time.set_text("30");
    options.max_time.set_text("60");
    // OK still closes with an unusable name; only the name reverts. A usable name given to OK is
    // taken and marks the library.
    dialog.OK_btnClick();
    EXPECT_EQ(dialog.modal_result(), modal_result::ok);
    EXPECT_EQ(options.Settings_file_name.text(), "Kept");
    EXPECT_FALSE(library.library_modified);
    options.Settings_file_name.set_text("New name");
    dialog.OK_btnClick();
    EXPECT_EQ(options.Settings_file_name.text(), "New name");
    EXPECT_TRUE(library.library_modified);
}

}  // namespace
}  // namespace quor
