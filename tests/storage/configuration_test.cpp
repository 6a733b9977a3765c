/*
 * Tests read_configuration and write_configuration, which carry the options between
 * options_controls and the configuration file in the given folder. Reading sets every control from
 * the file and uses the default wherever an entry is absent or empty. Writing saves the controls
 * back, keeps lines it does not use, and on failure shows one message and returns false. A further
 * group of options is kept in its own section, which follows the first one.
 */
#include "storage/configuration.h"

#include "engine/text_case.h"
#include "support/library_test_support.h"
#include "storage/ini_document.h"
#include "support/recording_message_box.h"
#include "support/temporary_directory.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quor {
namespace {

using testing::file_text;
using testing::put_file;

TEST(configuration, a_first_run_reads_the_defaults_and_writes_seven_lines) {
    testing::temporary_directory directory;
    options_controls options;
    // These controls start out opposite to the defaults, so each check below shows that reading
    // set them.
    options.Start_mode.set_checked(false);
    options.cycle_all.set_checked(true);
    options.SaveText.set_checked(true);
    options.min_time.set_text("5");
    read_configuration(options, directory.path());

    // START_AUTO_CYCLING drives both Start_mode and Run_mode, TAGGED_SETTINGS_ONLY picks
    // cycle_tagged over cycle_all, and SaveText ends up opposite to UseCompression here and in the
    // next test.
    EXPECT_TRUE(options.Start_mode.checked());
    EXPECT_TRUE(options.Run_mode.checked());
    EXPECT_TRUE(options.cycle_tagged.checked());
    EXPECT_FALSE(options.cycle_all.checked());
    EXPECT_TRUE(options.UseCompression.checked());
    EXPECT_FALSE(options.SaveText.checked());
    EXPECT_EQ(options.min_time.text(), "30");
    EXPECT_EQ(options.max_time.text(), "60");
    // min_seconds and max_seconds hold the numbers read into the two time boxes.
    EXPECT_EQ(options.min_seconds, 30);
    EXPECT_EQ(options.max_seconds, 60);
    EXPECT_EQ(options.Settings_file_name.text(), "Quor_Rings_32_Settings");

    recording_message_box messages;
    ASSERT_TRUE(write_configuration(options, directory.path(), messages));
    EXPECT_EQ(file_text(directory.path() / "Quor_Rings_32_Config.ini"),
              "[Quor_start]\r\n"
              "START_AUTO_CYCLING=1\r\n"
              "TAGGED_SETTINGS_ONLY=1\r\n"
              "MIN_TIME=30\r\n"
              "MAX_TIME=60\r\n"
              "USE_COMPRESSION=1\r\n"
              "QUOR_SETTINGS_FILE=Quor_Rings_32_Settings\r\n");
    // A successful write shows no message.
    EXPECT_TRUE(messages.messages.empty());
}

TEST(configuration, a_hand_edited_file_reads_by_its_rules_and_keeps_what_the_program_does_not_use) {
    testing::temporary_directory directory;
    const std::string long_name(300, 'n');
    // The lines before the section and in [Other] hold nothing the program reads, and the file has
    // junk, an empty key, a "yes" flag, letters for a number and an over-long name.
    put_file(directory.path() / "Quor_Rings_32_Config.ini",
             "; kept comment\n"
             "stray=before any section\n"
             "[Other]\n"
             "Min_Time=999\n"
             "[Quor_start]\n"
             "Start_auto_cycling=0\n"
             "use_compression=yes\n"
             "min_time=abc\n"
             "Max_Time=\n"
             "Tagged_settings_only=0\n"
             "junk line without an equals sign\n"
             "=no key\n"
             "Extra=keep me\n"
             "Quor_settings_file=" +
                 long_name + "\n");
    options_controls options;
    read_configuration(options, directory.path());

    // Start_auto_cycling=0 clears both start-up and run-time cycling, and Tagged_settings_only=0
    // selects cycle_all.
    EXPECT_FALSE(options.Start_mode.checked());
    EXPECT_FALSE(options.Run_mode.checked());
    EXPECT_FALSE(options.cycle_tagged.checked());
    EXPECT_TRUE(options.cycle_all.checked());
    EXPECT_FALSE(options.UseCompression.checked());  // anything but "1" is false
    EXPECT_TRUE(options.SaveText.checked());
    EXPECT_EQ(options.min_time.text(), "0");   // letters read as 0
    EXPECT_EQ(options.max_time.text(), "60");  // empty reads as the default
    EXPECT_EQ(options.min_seconds, 0);
    EXPECT_EQ(options.max_seconds, 60);
    // The stored name is cut to 255 characters.
    EXPECT_EQ(options.Settings_file_name.text(), std::string(255, 'n'));

    // Cycling switched on during the run does not change the start-up choice.
    options.Run_mode.set_checked(true);
    options.min_time.set_text("45");
    recording_message_box messages;
    ASSERT_TRUE(write_configuration(options, directory.path(), messages));

    const std::string written = file_text(directory.path() / "Quor_Rings_32_Config.ini");
    const ini_document document = ini_document::parse(written);
    // The expected entries keep the file's order. Start_auto_cycling stays 0 because it comes from
    // Start_mode, not Run_mode. The empty Max_Time is filled with 60, and Extra survives
    // untouched.
    const std::vector<ini_entry> expected = {
        {"Start_auto_cycling", "0"},
        {"use_compression", "0"},
        {"min_time", "45"},
        {"Max_Time", "60"},
        {"Tagged_settings_only", "0"},
        {"Extra", "keep me"},
        {"Quor_settings_file", std::string(255, 'n')},
    };
    // The written keys may differ in case from the file's, so each one takes the expected
    // spelling, matched without case, before the values and order are compared exactly.
    std::vector<ini_entry> entries = document.entries("Quor_start");
    for (ini_entry& entry : entries) {
        for (const ini_entry& wanted : expected) {
            if (equal_ignoring_case(entry.key, wanted.key)) entry.key = wanted.key;
        }
    }
    EXPECT_EQ(entries, expected);
    EXPECT_EQ(document.value("Other", "Min_Time"), "999");
    // The comment, the stray line, the junk and the empty-key line all survive the write.
    for (const char* line :
         {"; kept comment", "stray=before any section", "junk line without an equals sign", "=no key"}) {
        EXPECT_NE(written.find(line), std::string::npos) << line;
    }
}

TEST(configuration, an_end_that_cannot_write_says_why_and_writes_nothing) {
    struct failure_case {
        const char* what;
        bool file_is_a_folder;
        const char* min_time;
        std::string message;  // "%s": the file's path
    };
    // One case makes the file's path a folder; the other leaves text that is no integer in a time
    // box, so the write stops before touching the disk.
    const std::vector<failure_case> cases = {
        {"file cannot be written", true, "30", "Unable to write to %s"},
        {"time box holds no integer", false, "30 s", "'30 s' is not a valid integer value"},
    };
    for (const failure_case& c : cases) {
        testing::temporary_directory directory;
        const std::filesystem::path path = directory.path() / "Quor_Rings_32_Config.ini";
        if (c.file_is_a_folder) std::filesystem::create_directory(path);
        options_controls options;
        read_configuration(options, directory.path());
        options.min_time.set_text(c.min_time);
        recording_message_box messages;
        EXPECT_FALSE(write_configuration(options, directory.path(), messages)) << c.what;
        std::string message = c.message;
        if (auto at = message.find("%s"); at != std::string::npos) message.replace(at, 2, path.string());
        EXPECT_EQ(messages.messages, std::vector<std::string>{message}) << c.what;
        // Neither case leaves a regular file: the folder stays a folder, and nothing is written
        // when a time box is bad.
        EXPECT_EQ(std::filesystem::is_regular_file(path), false) << c.what;
    }
}

// Pixel size, setting-name display and live preview default to 0 or off, and once written they sit
// in a [Quorrings] section after [Quor_start].
TEST(configuration, the_added_options_keep_a_section_of_their_own_once_changed) {
    testing::temporary_directory directory;
    const std::filesystem::path path = directory.path() / "Quor_Rings_32_Config.ini";
    options_controls options;
    read_configuration(options, directory.path());
    EXPECT_EQ(chosen_pixel_size(options), 0);
    EXPECT_FALSE(options.show_setting_name.checked());
    EXPECT_FALSE(options.live_preview.checked());

    choose_pixel_size(options, 2);
    options.live_preview.set_checked(true);
    recording_message_box messages;
    ASSERT_TRUE(write_configuration(options, directory.path(), messages));
    const std::string text = file_text(path);
    // rfind with a start of 0 matches only at the start, so this checks that the text begins with
    // the first section.
    EXPECT_EQ(text.rfind("[Quor_start]\r\nSTART_AUTO_CYCLING=1\r\n", 0), 0u)
        << "the designed section comes first, as it was";
    EXPECT_NE(text.find("[Quorrings]\r\nPIXEL_SIZE=2\r\nSHOW_SETTING_NAME=0\r\nLIVE_PREVIEW=1\r\n"), std::string::npos)
        << text;

    options_controls again;
    read_configuration(again, directory.path());
    EXPECT_EQ(chosen_pixel_size(again), 2);
    EXPECT_TRUE(again.live_preview.checked());
    // Back at the defaults, the section stays and says so.
    choose_pixel_size(again, 0);
    again.live_preview.set_checked(false);
    ASSERT_TRUE(write_configuration(again, directory.path(), messages));
    // Going back to the defaults still writes the section, with PIXEL_SIZE=0.
    EXPECT_NE(file_text(path).find("PIXEL_SIZE=0\r\n"), std::string::npos);
    // A size no option offers reads as the screen's own.
    put_file(path, "[Quorrings]\r\nPIXEL_SIZE=7\r\n");
    read_configuration(again, directory.path());
    EXPECT_EQ(chosen_pixel_size(again), 0);
}

}  // namespace
}  // namespace quor
