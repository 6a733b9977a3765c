// The choices of a front end that only shows settings (the screensaver module,
// the wallpaper), without a window: which library it reads, which setting it
// shows, how it cycles and paces its frames, and that it writes nothing.

#include "session/library_player.h"

#include "platform/command_line.h"
#include "storage/configuration.h"
#include "storage/library_file.h"
#include "storage/setting_conversion.h"
#include "support/fake_tick_clock.h"
#include "support/recording_message_box.h"
#include "support/temporary_directory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

namespace quor {
namespace {

using testing::file_text;
using testing::folder_contents;
using testing::temporary_directory;
namespace fs = std::filesystem;

// Build-time folder of the built program, its palettes and the shipped library.
const fs::path built = QUOR_BIN_DIR;

// The shipped library, with only the named settings tagged (all as shipped when none are named).
std::string library_text(const std::set<std::string>& tagged = {}) {
    // Read errors go to a recording box that nothing checks.
    const std::vector<std::uint8_t> text = read_library_text(built / "Quor_Rings_32_Settings.cmp");
    settings_library library;
    recording_message_box ignored;
    library.read_settings(std::string(text.begin(), text.end()), ignored);
    // With names given, exactly those settings are tagged and all others untagged. With none
    // given, the tags stay as shipped.
    if (!tagged.empty())
        for (Quor_setting& setting : library.settings) setting.setscreensave(tagged.contains(setting.name()));
    // write_settings gives the plain text form, which program_folder saves as the .txt library.
    return library.write_settings();
}

// Builds the INI text with CRLF line ends. TAGGED_SETTINGS_ONLY is always 1, and USE_COMPRESSION
// chooses the packed library format.
std::string configuration(bool cycling, int min_time, int max_time, bool packed = false) {
    return "[Quor_start]\r\nSTART_AUTO_CYCLING=" + std::string(cycling ? "1" : "0") +
           "\r\nTAGGED_SETTINGS_ONLY=1\r\nMIN_TIME=" + std::to_string(min_time) +
           "\r\nMAX_TIME=" + std::to_string(max_time) + "\r\nUSE_COMPRESSION=" + (packed ? "1" : "0") +
           "\r\nQUOR_SETTINGS_FILE=Quor_Rings_32_Settings\r\n";
}

// A program folder with the palettes, a plain library and a configuration.
struct program_folder {
    temporary_directory folder;
    // By default the folder holds the shipped library unchanged and a configuration without
    // cycling, with times 30 and 60.
    program_folder(const std::string& library = library_text(),
                   const std::string& options = configuration(false, 30, 60)) {
        fs::copy(built / "palette", folder.path() / "palette", fs::copy_options::recursive);
        folder.write("Quor_Rings_32_Settings.txt", library);
        folder.write("Quor_Rings_32_Config.ini", options);
    }
    // Portable locations look for everything inside this folder.
    file_locations locations() const { return file_locations::portable(folder.path()); }
};

player_options arguments_for(std::vector<std::string> words) {
    return parse_player_options(argument_list(std::move(words)));
}

// messages and clock are declared before player, so they are built before it and destroyed after
// it.
struct player_run {
    recording_message_box messages;
    fake_tick_clock clock;
    std::optional<library_player> player;

    player_run(const program_folder& folder, const std::vector<std::string>& words, std::uint32_t seed = 1,
               double refresh_rate = 0.0) {
        // 64x48 is the drawing size. The seed decides each random choice of setting.
        player.emplace(arguments_for(words), folder.locations(), player_services{messages, clock, refresh_rate, seed},
                       64, 48);
    }
    // The library's setting that the form shows now.
    std::string shown() const {
        // Converts the form's controls to lines under each setting's name and returns the first
        // setting whose stored lines match, or "(none)" when none match.
        for (const Quor_setting& setting : player->library().settings)
            if (controls_to_lines(player->form(), setting.name()) == setting.control_strings) return setting.name();
        return "(none)";
    }
};

TEST(LibraryPlayer, TheNamedSettingIsShownAndAMissingNameFallsBackToARandomTaggedOne) {
    // Only Lightning is tagged, so any random fallback among tagged settings must land there.
    const program_folder folder(library_text({"Lightning"}));
    const player_run named(folder, {"--setting", "Mouse Tunnel"});
    EXPECT_EQ(named.shown(), "Mouse Tunnel");
    EXPECT_TRUE(named.messages.messages.empty());

    const player_run missing(folder, {"--setting", "No Such Setting"});
    // The unknown name falls back to a random tagged setting, and that can only be Lightning.
    EXPECT_EQ(missing.shown(), "Lightning");
    ASSERT_EQ(missing.messages.messages.size(), 1u);
    EXPECT_NE(missing.messages.messages[0].find("No setting \"No Such Setting\""), std::string::npos);
    EXPECT_NE(missing.messages.messages[0].find("one is chosen at random"), std::string::npos);
}

TEST(LibraryPlayer, ARandomSettingIsTaggedUnlessAllAreAskedFor) {
    const program_folder folder(library_text({"Lightning"}));
    std::set<std::string> tagged_only, all;
    // Twenty seeds. Tagged-only choices must all be Lightning, while --all must yield more than
    // two distinct settings.
    for (std::uint32_t seed = 1; seed <= 20; ++seed) {
        tagged_only.insert(player_run(folder, {}, seed).shown());
        all.insert(player_run(folder, {"--all"}, seed).shown());
    }
    EXPECT_EQ(tagged_only, std::set<std::string>{"Lightning"});
    EXPECT_GT(all.size(), 2u);
    EXPECT_FALSE(all.contains("(none)"));
}

TEST(LibraryPlayer, TheCommandLineOverridesTheConfiguredCycling) {
    struct row {
        std::vector<std::string> words;
        bool configured_cycling;
        int configured_min, configured_max;
        bool cycling;
        int min, max;
        bool all;
    };
    // In the min-only row the configured max of 200 gives way to the default 60, so 50 and 60
    // result. In the max-only row the configured min of 10 gives way to 30.
    const row rows[] = {
        {{}, true, 30, 60, true, 30, 60, false},
        {{"--no-cycle"}, true, 30, 60, false, 30, 60, false},
        {{"--cycle"}, false, 5, 9, true, 5, 9, false},
        // One time alone comes with the other's default, as the daemon's dialog shows it.
        {{"--min-time", "50"}, true, 30, 200, true, 50, 60, false},
        {{"--max-time", "45"}, true, 10, 90, true, 30, 45, false},
        {{"--min-time", "1", "--max-time", "3600", "--all"}, true, 30, 60, true, 1, 3600, true},
    };
    for (const row& r : rows) {
        options_controls options;
        options.Run_mode.set_checked(r.configured_cycling);
        options.min_seconds = r.configured_min;
        options.max_seconds = r.configured_max;
        recording_message_box messages;
        // Only the parsed options change the controls. None of these rows may produce a message.
        apply_player_options(arguments_for(r.words), options, messages);
        SCOPED_TRACE(r.words.empty() ? "(no options)" : r.words[0]);
        EXPECT_EQ(options.Run_mode.checked(), r.cycling);
        EXPECT_EQ(options.min_seconds, r.min);
        EXPECT_EQ(options.max_seconds, r.max);
        EXPECT_EQ(options.cycle_all.checked(), r.all);
        EXPECT_EQ(options.cycle_tagged.checked(), !r.all);
        EXPECT_TRUE(messages.messages.empty());
    }
}

TEST(LibraryPlayer, TimesTheOptionsDialogRefusesEndTheModuleWithItsMessage) {
    // Refused because the value is below 1, above 3600, not below the default max of 60, not above
    // the default min of 30, negative, too large, or min above max even with --no-cycle.
    const std::vector<std::vector<std::string>> refused = {
        {"--min-time", "0"},           {"--max-time", "3601"},
        {"--min-time", "60"},          {"--min-time", "100"},
        {"--max-time", "30"},          {"--min-time", "-5"},
        {"--max-time", "99999999999"}, {"--min-time", "40", "--max-time", "20", "--no-cycle"},
    };
    for (const auto& words : refused) {
        options_controls options;  // 30 and 60 as configured by default
        recording_message_box messages;
        try {
            apply_player_options(arguments_for(words), options, messages);
            ADD_FAILURE() << words[0] << " " << words[1] << " was taken";
        } catch (const player_error& error) {
            // Every refused row ends with the same message and the usage exit code.
            EXPECT_STREQ(error.what(), invalid_times_message);
            EXPECT_EQ(error.exit_code(), exit_usage);
        }
    }
}

TEST(LibraryPlayer, ConfiguredTimesThatCannotCycleAreToldAndTheDefaultsRun) {
    for (const bool cycling : {true, false}) {
        options_controls options;
        options.Run_mode.set_checked(cycling);
        options.min_seconds = 50;
        // A max of 0 cannot follow a min of 50.
        options.max_seconds = 0;
        recording_message_box messages;
        apply_player_options(arguments_for({}), options, messages);
        // When cycling, the bad times are reported once and both are replaced by the defaults.
        // When not cycling, they are kept as configured.
        if (cycling) {
            EXPECT_EQ(messages.messages, std::vector<std::string>{invalid_times_message});
            EXPECT_EQ(options.min_seconds, options_controls::default_min_time);
            EXPECT_EQ(options.max_seconds, options_controls::default_max_time);
        } else {
            // Not cycling, the times do not matter.
            EXPECT_TRUE(messages.messages.empty());
            EXPECT_EQ(options.min_seconds, 50);
        }
    }
}

TEST(LibraryPlayer, TheLibraryIsTheGivenFileTheConfiguredOneOrInstalledTheShippedOne) {
    temporary_directory root;
    // Only the two XDG variables are set, both under the temporary root; every other name reads as
    // unset.
    const auto environment = [&](const char* name) -> std::optional<std::string> {
        if (std::string_view(name) == "XDG_DATA_HOME") return (root.path() / "data").string();
        if (std::string_view(name) == "XDG_CONFIG_HOME") return (root.path() / "config").string();
        return std::nullopt;
    };
    fs::create_directories(root.path() / "prefix" / "bin");
    // An executable in prefix/bin gives installed locations, not portable ones.
    const file_locations installed = file_locations::for_executable(root.path() / "prefix" / "bin", environment);
    ASSERT_FALSE(installed.is_portable());
    // The content is not a real library. Only the path that player_library_file returns is
    // checked.
    root.write("prefix/share/quorrings/Quor_Rings_32_Settings.cmp", "shipped");
    // Both read a configuration that does not exist and so take its defaults. plain then switches
    // to the text format.
    options_controls packed, plain;  // the configuration's defaults: packed, the default name
    read_configuration(packed, root.path() / "no configuration");
    read_configuration(plain, root.path() / "no configuration");
    plain.SaveText.set_checked(true);

    // A file named on the command line wins, even though it does not exist.
    EXPECT_EQ(player_library_file(arguments_for({"--settings-file", "/some/file.txt"}), packed, installed),
              fs::path("/some/file.txt"));
    // A user who never ran the program: the shipped library, not copied.
    EXPECT_EQ(player_library_file(arguments_for({}), packed, installed),
              installed.data_folder() / "Quor_Rings_32_Settings.cmp");
    // Finding the shipped library must not create the user's data folder.
    EXPECT_FALSE(fs::exists(root.path() / "data"));
    // The user's own copy wins, in the other format when the chosen one is not there.
    root.write("data/quorrings/Quor_Rings_32_Settings.txt", "user's");
    // With the packed format configured and only the .txt copy present, the .txt copy is chosen.
    EXPECT_EQ(player_library_file(arguments_for({}), packed, installed),
              root.path() / "data" / "quorrings" / "Quor_Rings_32_Settings.txt");
    EXPECT_EQ(player_library_file(arguments_for({}), plain, installed),
              root.path() / "data" / "quorrings" / "Quor_Rings_32_Settings.txt");

    temporary_directory empty_folder;
    // A portable folder with no library at all yields no file.
    EXPECT_EQ(player_library_file(arguments_for({}), packed, file_locations::portable(empty_folder.path())),
              std::nullopt);
}

TEST(LibraryPlayer, ALibraryWithNothingToShowEndsTheModuleAndDamageKeepsTheSettingsBeforeIt) {
    struct row {
        std::string name;
        std::string bytes;
        bool runs;
    };
    const fs::path fixtures = fs::path(QUOR_TEST_DIR) / "storage" / "fixtures" / "library";
    // Rows with runs false must make the constructor throw. The truncated file must keep the
    // settings before its damage and report it once.
    const row rows[] = {
        {"empty.txt", "", false},
        {"random_bytes.cmp", file_text(fixtures / "random_bytes.cmp"), false},
        {"not_a_library.txt", "these are not settings\r\n", false},
        {"truncated.cmp", file_text(fixtures / "truncated.cmp"), true},
    };
    const program_folder folder;
    for (const row& r : rows) {
        SCOPED_TRACE(r.name);
        // Each row has its own file name, so earlier rows' files do not interfere.
        folder.folder.write(r.name, r.bytes);
        const std::string path = (folder.folder.path() / r.name).string();
        try {
            // A row reaches the assertions below only if construction did not throw.
            const player_run run(folder, {"--settings-file", path});
            EXPECT_TRUE(r.runs);
            ASSERT_EQ(run.messages.messages.size(), 1u);
            EXPECT_EQ(run.messages.messages[0], path + ": " + corrupt_settings_message);
            EXPECT_NE(run.shown(), "(none)");
        } catch (const player_error& error) {
            EXPECT_FALSE(r.runs) << error.what();
            EXPECT_EQ(std::string(error.what()).rfind(path + ":", 0), 0u) << error.what();
            // Each thrown error starts with the file's path and carries the player's failure exit
            // code.
            EXPECT_EQ(error.exit_code(), player_exit_failure);
        }
    }
    try {
        // A missing file must throw an error that names it as missing.
        const player_run run(folder, {"--settings-file", (folder.folder.path() / "missing.cmp").string()});
        ADD_FAILURE() << "a missing file was read";
    } catch (const player_error& error) {
        EXPECT_NE(std::string(error.what()).find("no such file"), std::string::npos);
    }
}

TEST(LibraryPlayer, CyclingAndRunningWriteNeitherTheLibraryNorTheConfiguration) {
    // Cycling with times of 1 and 2 s, so five one-second steps pass the longest time.
    const program_folder folder(library_text(), configuration(true, 1, 2));
    // Snapshot of the folder, compared again after the block has destroyed the player.
    const auto before = folder_contents(folder.folder.path());
    {
        player_run run(folder, {});
        for (int second = 0; second < 5; ++second) {
            run.clock.advance_seconds(1.0);
            run.player->step();
        }
        // Past the longest time every frame above has cycled to a new setting.
        run.player->resize(80, 60);
        run.player->step();
    }
    // Running and cycling must leave the folder unchanged.
    EXPECT_EQ(folder_contents(folder.folder.path()), before);
}

TEST(LibraryPlayer, FramesRunOnTheSettingsBeatWhenItsSpeedIsFixedAndOncePerRefreshOtherwise) {
    std::string unfixed = library_text();
    // The search resumes at the same spot, which no longer matches once "fix_speed\tTRUE" (14
    // characters) is replaced.
    for (std::size_t at = 0; (at = unfixed.find("fix_speed\tTRUE", at)) != std::string::npos;)
        unfixed.replace(at, 14, "fix_speed\tFALSE");
    const program_folder fixed_folder, unfixed_folder(unfixed);
    // A rate of 0 means no refresh rate is known, and frames then come 1/60 s apart. At 75 Hz they
    // come 1/75 s, about 0.0133 s, apart.
    for (const double rate : {0.0, 75.0}) {
        player_run run(unfixed_folder, {"--no-cycle"}, 1, rate);
        ASSERT_FALSE(run.player->form().fix_speed.checked());
        const double period = 1.0 / (rate > 0.0 ? rate : 60.0);
        // The first frame is due at once.
        EXPECT_EQ(run.player->seconds_until_next_frame(), 0.0);
        run.player->step();
        EXPECT_NEAR(run.player->seconds_until_next_frame(), period, 1e-6);
        run.clock.advance_seconds(period + 1e-6);
        // Once the period has passed, the next frame is due again.
        EXPECT_EQ(run.player->seconds_until_next_frame(), 0.0);
    }
    player_run run(fixed_folder, {"--no-cycle", "--setting", "Fire Tunnel"});
    ASSERT_TRUE(run.player->form().fix_speed.checked());
    // Each reading a microsecond on (equal readings count as a whole wrap of the counter).
    run.clock.set_ticks_per_reading(1);
    run.player->step();
    // Nearly a whole period of the setting's designed speed is to come.
    EXPECT_NEAR(run.player->seconds_until_next_frame(), 1.0 / run.player->form().speed_scroll.position(), 1e-4);
    // A position above 1 keeps the period under a second, so the check above is not met trivially.
    EXPECT_GT(run.player->form().speed_scroll.position(), 1);
}

}  // namespace
}  // namespace quor
