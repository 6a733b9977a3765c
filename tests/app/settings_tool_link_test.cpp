// `quorrings-settings link`: the web player's link for a setting of a library file.

#include "support/library_test_support.h"
#include "support/program_runner.h"
#include "storage/setting_link.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quor {
namespace {

using testing::library_fixture;
using testing::lzh_fixture;
using testing::tool_run;

// Starts the built settings tool as a separate process and returns its exit status and both output
// streams.
tool_run run_tool(const std::vector<std::string>& arguments) {
    return testing::run_program("quorrings-settings", arguments);
}

TEST(settings_tool_link, prints_the_fragment_that_holds_the_setting_and_the_options) {
    // The packed form of the library3 fixture.
    const std::string packed = lzh_fixture("library3.cmp").string();
    const tool_run live = run_tool({"link", packed, "Sample setting 2"});
    ASSERT_EQ(live.exit_code, 0) << live.err;
    EXPECT_EQ(live.err, "");
    // A link is printed as one line that begins with #setting= and ends with a newline.
    ASSERT_TRUE(live.out.starts_with("#setting=") && live.out.ends_with("\n")) << live.out;
    // The trailing newline is stripped before the text is decoded back into a setting_link.
    const setting_link read = decode_setting_link(live.out.substr(0, live.out.size() - 1));
    EXPECT_EQ(read.setting.name(), "Sample setting 2");
    EXPECT_FALSE(read.setting.screensave());
    // When no options are given, the link holds no seed, size or frame count.
    EXPECT_FALSE(read.seed || read.size || read.frames);

    // Plain or packed, the same setting gives the same link.
    EXPECT_EQ(run_tool({"link", lzh_fixture("library3.txt").string(), "Sample setting 2"}).out, live.out);

    // Options may come before or after the operands. 4294967295 is the largest seed this accepts,
    // as the error case below states its range as 0..4294967295.
    const tool_run computed =
        run_tool({"link", "--size", "64x48", packed, "Sample setting 3", "--frames", "90", "--seed", "4294967295"});
    ASSERT_EQ(computed.exit_code, 0) << computed.err;
    // However the options were ordered, the link ends with seed, then size, then frames.
    EXPECT_TRUE(computed.out.ends_with("&seed=4294967295&size=64x48&frames=90\n")) << computed.out;
    const setting_link exact = decode_setting_link(computed.out.substr(0, computed.out.size() - 1));
    EXPECT_EQ(exact.setting.name(), "Sample setting 3");
    // link_size compares by width and height, so 64x48 is read back as {64, 48}.
    EXPECT_EQ(exact.size, (link_size{64, 48}));
}

TEST(settings_tool_link, refuses_what_no_link_can_hold) {
    const std::string packed = lzh_fixture("library3.cmp").string();
    // Each case gives the arguments, the exit status expected, and text that must appear in
    // standard error. Status 1 marks a missing or damaged setting; status 2 marks wrong usage.
    const struct {
        std::vector<std::string> arguments;
        int exit_code;
        std::string err;
    } cases[] = {
        {{"link", packed, "No such setting"},
         1,
         "quorrings-settings: " + packed + ": no setting named \"No such setting\"\n"},
        {{"link", library_fixture("truncated.cmp").string(), "Sample setting 1"},
         1,
         "setting 3 is malformed or unfinished"},
        {{"link", packed}, 2, "quorrings-settings: wrong number of operands for link\n"},
        {{"link", packed, "Sample setting 1", "--size", "64x48"},
         2,
         "quorrings-settings: --size and --frames go together\n"},
        {{"link", packed, "Sample setting 1", "--seed", "x"},
         2,
         "quorrings-settings: --seed wants a whole number 0..4294967295, not \"x\"\n"},
        {{"link", packed, "Sample setting 1", "--size", "5000x10", "--frames", "1"},
         2,
         "quorrings-settings: --size wants WxH, each 1..4096, not \"5000x10\"\n"},
        {{"link", packed, "Sample setting 1", "--frames"}, 2, "quorrings-settings: --frames wants a value\n"},
        {{"link", packed, "Sample setting 1", "--fps", "30"}, 2, "quorrings-settings: unknown option --fps\n"},
    };
    for (const auto& c : cases) {
        const tool_run run = run_tool(c.arguments);
        EXPECT_EQ(run.exit_code, c.exit_code) << c.arguments.back();
        // The expected text may stand anywhere in standard error.
        EXPECT_TRUE(run.err.starts_with(c.err) || run.err.find(c.err) != std::string::npos)
            << c.arguments.back() << ": " << run.err;
        // No refusal may print a partial link on standard output.
        EXPECT_EQ(run.out, "") << c.arguments.back();
    }
}

}  // namespace
}  // namespace quor
