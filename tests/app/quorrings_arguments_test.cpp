/*
 * Checks parse_program_arguments on word lists that the parsed helper wraps in an argument_list.
 * The accepted forms come first, with the mode, target and module choices each one sets; the
 * refused forms follow, each matched by part of its usage_error message. Options are read with one
 * dash or with two, and one list may mix both. The module choices also apply to the wallpaper and
 * saver modes, while --screen belongs only to full screen and --output only to wallpaper and
 * saver.
 */
#include "app/quorrings_arguments.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quor {
namespace {

program_arguments parsed(std::vector<std::string> words) {
    return parse_program_arguments(argument_list(std::move(words)));
}

TEST(program_arguments, reads_the_full_screen_and_the_module_forms_as_xscreensaver_writes_them) {
    // With no arguments the program runs full screen.
    EXPECT_EQ(parsed({}).mode, program_mode::full_screen);
    EXPECT_EQ(parsed({"--screen", "HDMI-1"}).screen, "HDMI-1");
    EXPECT_EQ(parsed({"--list-screens"}).mode, program_mode::list_screens);
    // --setting alone keeps the full-screen mode and only stores the setting to start with in the
    // module choices.
    const program_arguments starting = parsed({"--setting", "Lava Lamp"});
    EXPECT_EQ(starting.mode, program_mode::full_screen);
    EXPECT_EQ(starting.module.setting, "Lava Lamp");

    // Single and double dashes are mixed in one list; each option, such as -min-time, is still
    // read with its value.
    const program_arguments root = parsed({"-root", "-setting", "Fire Tunnel", "--all", "--no-cycle", "-min-time", "5",
                                           "--max-time", "9", "--settings-file", "/tmp/x.cmp"});
    EXPECT_EQ(root.mode, program_mode::module);
    EXPECT_EQ(root.module.target, module_target::root);
    EXPECT_EQ(root.module.setting, "Fire Tunnel");
    EXPECT_TRUE(root.module.all_settings);
    // cycle is an optional flag: --no-cycle stores false, and comparing it with false holds only
    // when a value is present.
    EXPECT_EQ(root.module.cycle, false);
    EXPECT_EQ(root.module.min_time, 5);
    EXPECT_EQ(root.module.max_time, 9);
    EXPECT_EQ(root.module.settings_file, std::filesystem::path("/tmp/x.cmp"));
    EXPECT_EQ(parsed({"-window"}).module.target, module_target::own_window);
    // With neither --cycle nor --no-cycle, cycle stays empty.
    EXPECT_FALSE(parsed({"--root"}).module.cycle.has_value()) << "as configured";

    // The wallpaper and the saver take the module's choice of settings.
    const program_arguments wallpaper =
        parsed({"--wallpaper", "--output", "HEADLESS-2", "--setting", "Fire Tunnel", "--cycle", "--min-time", "5"});
    EXPECT_EQ(wallpaper.mode, program_mode::wallpaper);
    EXPECT_EQ(wallpaper.output, "HEADLESS-2");
    EXPECT_EQ(wallpaper.module.setting, "Fire Tunnel");
    EXPECT_EQ(wallpaper.module.cycle, true);
    EXPECT_EQ(wallpaper.module.min_time, 5);
    const program_arguments saver = parsed({"-saver", "--all"});
    EXPECT_EQ(saver.mode, program_mode::saver);
    // With no --output, output stays empty.
    EXPECT_FALSE(saver.output.has_value()) << "every output";
    EXPECT_TRUE(saver.module.all_settings);

    // A window id may be written in decimal or as hex with either a 0x or a 0X prefix.
    for (const auto& [text, id] :
         {std::pair{"12345", 12345ull}, std::pair{"0x3a00007", 0x3a00007ull}, std::pair{"0X1F", 0x1Full}}) {
        const program_arguments preview = parsed({"--window-id", text});
        EXPECT_EQ(preview.module.target, module_target::window_id) << text;
        EXPECT_EQ(preview.module.window_id, id) << text;
    }
}

TEST(program_arguments, refuses_what_it_cannot_read_saying_why) {
    // Each case pairs the words with text its error must contain. Window ids of 0, with a bad hex
    // digit, with a minus sign, or of 0x100000001, which is beyond 32 bits, are all refused.
    const std::pair<std::vector<std::string>, const char*> cases[] = {
        {{"--frobnicate"}, "unknown option --frobnicate"},
        {{"stray"}, "unexpected argument stray"},
        {{"--screen"}, "--screen needs a value"},
        {{"--window-id", "0"}, "wants a window id"},
        {{"--window-id", "0xZZ"}, "wants a window id"},
        {{"--window-id", "-5"}, "wants a window id"},
        {{"--window-id", "0x100000001"}, "wants a window id"},
        {{"--list-screens", "--root"}, "--list-screens is for the full-screen program"},
        {{"--window-id", "7", "--list-screens"}, "--list-screens is for the full-screen program"},
        {{"--root", "--min-time", "soon"}, "--min-time wants a whole number of seconds"},
        // The full-screen program takes a setting to start with, but not the module's other choices.
        {{"--setting", "Fire Tunnel", "--all"}, "need --root, --window-id, -window, --wallpaper or --saver"},
        {{"--output", "DP-1"}, "--output is for --wallpaper and --saver"},
        {{"--root", "--output", "DP-1"}, "--output is for --wallpaper and --saver"},
        {{"--wallpaper", "--output"}, "--output needs a value"},
        {{"--wallpaper", "--window-id", "7"}, "leave out --window-id"},
        {{"--saver", "--wallpaper"}, "cannot be given together"},
        {{"--saver", "--screen", "LEFT"}, "--wallpaper and --saver take --output"},
        {{"--list-screens", "--wallpaper"}, "--list-screens is for the full-screen program"},
        {{"--root", "--screen", "LEFT"}, "--screen is for the full-screen program"},
    };
    for (const auto& [words, message] : cases) {
        try {
            parsed(words);
            // Reached only if no usage_error was thrown; the first word names the case that was
            // wrongly taken.
            ADD_FAILURE() << words.front() << " was taken";
        } catch (const usage_error& error) {
            // Only part of the message has to match, so the rest of the wording can change freely.
            EXPECT_NE(std::string(error.what()).find(message), std::string::npos) << error.what();
        }
    }
}

}  // namespace
}  // namespace quor
