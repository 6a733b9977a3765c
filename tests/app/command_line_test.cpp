// The command-line conventions every program keeps, run as a user runs them.

#include "support/program_runner.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace quor {
namespace {

// Each of the three programs is started as its own process, and SCOPED_TRACE tags every failure
// inside the loop with the name of the program being run.
TEST(command_line, every_program_answers_help_and_version_and_refuses_an_unknown_option) {
    for (const std::string program : {"quorrings", "quorrings-settings", "quorrings-render"}) {
        SCOPED_TRACE(program);
        const testing::tool_run help = testing::run_program(program, {"--help"});
        EXPECT_EQ(help.exit_code, 0);
        // rfind from position 0 can only match at the very start, so the help text must begin with
        // "usage: " and the program name; anything after that is free.
        EXPECT_EQ(help.out.rfind("usage: " + program, 0), 0u) << help.out;
        EXPECT_EQ(help.err, "");
        const testing::tool_run version = testing::run_program(program, {"--version"});
        EXPECT_EQ(version.exit_code, 0);
        // The version line is compared whole, trailing newline included, so any extra output would
        // fail.
        EXPECT_EQ(version.out, program + " 1.0\n");
        const testing::tool_run unknown = testing::run_program(program, {"--no-such-option"});
        // An unknown option must give exit status 2, not the 1 used for runtime failures below,
        // and must write nothing on standard output.
        EXPECT_EQ(unknown.exit_code, 2);
        EXPECT_EQ(unknown.out, "");
        EXPECT_NE(unknown.err.find(program + ": unknown option --no-such-option\nusage: " + program), std::string::npos)
            << unknown.err;
    }
}

TEST(command_line, without_a_display_the_program_says_so_in_one_line_and_the_tools_need_none) {
    // These are pairs of -u and a variable name, handed to run_program so that the child runs with
    // none of the three display variables set.
    const std::vector<std::string> no_display{"-u", "DISPLAY", "-u", "WAYLAND_DISPLAY", "-u", "QT_QPA_PLATFORM"};
    // The program must refuse in the same single line both with no arguments and with
    // --list-screens.
    for (const std::vector<std::string>& arguments : {std::vector<std::string>{}, {"--list-screens"}}) {
        const testing::tool_run run = testing::run_program("quorrings", arguments, no_display);
        EXPECT_EQ(run.exit_code, 1);
        EXPECT_EQ(run.err, "quorrings: cannot open the display (neither DISPLAY nor WAYLAND_DISPLAY is set)\n");
    }
    // The settings tool is given the same display-less environment and must still check the built
    // library with exit 0, so it opens no display.
    const testing::tool_run settings = testing::run_program(
        "quorrings-settings", {"check", (std::filesystem::path(QUOR_BIN_DIR) / "Quor_Rings_32_Settings.cmp").string()},
        no_display);
    EXPECT_EQ(settings.exit_code, 0) << settings.err;
}

}  // namespace
}  // namespace quor
