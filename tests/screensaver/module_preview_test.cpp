// The module in a window it is handed, as a screensaver's settings dialog
// shows its preview: it draws there and nowhere else, follows the window's
// size, and ends when the window goes. Bad input ends it with one line.

#include "support/eventually.h"
#include "support/module_process.h"
#include "support/temporary_directory.h"
#include "support/x_test_server.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace quor::testing {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// Build-time folder of the built program. SetUp copies the program, the palette folder and the
// shipped library from here into each test's own folder.
const fs::path built = QUOR_BIN_DIR;

// Formats an id as "0x" and lowercase hex digits; for example, 255 gives "0xff". The longest
// result, "0x" and 8 digits with its terminator, takes 11 of the 16 bytes.
std::string hexadecimal(std::uint32_t id) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%x", id);
    return text;
}

// Each test gets a fresh 640x480 virtual X server and a private program folder, and every module
// is started from that copy.
class ModulePreview : public ::testing::Test {
protected:
    void SetUp() override {
        // GTEST_SKIP in SetUp skips the whole test body, so a machine without Xvfb reports the
        // tests as skipped rather than failed.
        if (program_on_path("Xvfb").empty()) GTEST_SKIP() << "Xvfb is not installed";
        server_ = std::make_unique<x_test_server>(640, 480);
        // An assertion in SetUp stops the test before its body runs on a server that did not come
        // up.
        ASSERT_TRUE(server_->running());
        // A program folder of its own: the module must not write there, nor anywhere.
        fs::copy_file(built / "quorrings", folder_.path() / "quorrings");
        // The palettes are a folder tree, so they need a recursive copy, unlike the two single
        // files.
        fs::copy(built / "palette", folder_.path() / "palette", fs::copy_options::recursive);
        fs::copy_file(built / "Quor_Rings_32_Settings.cmp", folder_.path() / "Quor_Rings_32_Settings.cmp");
    }

    // try_emplace adds DISPLAY, QUORRINGS_HOME and PATH only where the caller gave none, so a row
    // can point DISPLAY at a dead display. Each run writes stderr to its own numbered file in the
    // folder (stderr1, stderr2, ...).
    std::unique_ptr<module_process> start(const std::vector<std::string>& arguments,
                                          std::map<std::string, std::string> environment = {}) {
        environment.try_emplace("DISPLAY", server_->display());
        environment.try_emplace("QUORRINGS_HOME", folder_.path().string());
        environment.try_emplace("PATH", "/usr/bin:/bin");
        return std::make_unique<module_process>(folder_.path() / "quorrings", arguments, environment,
                                                folder_.path() / ("stderr" + std::to_string(++runs_)));
    }

    // Waits until the rectangle shows something else than `before`.
    bool changes(const screen_pixels& before, int x, int y, int width, int height, std::chrono::milliseconds limit) {
        // Returns true as soon as a fresh read of the rectangle differs from `before` within
        // `limit`, and false if none does.
        return eventually([&] { return server_->pixels(x, y, width, height) != before; }, limit);
    }

    // Members are destroyed in reverse order, so the server goes before the folder is removed.
    temporary_directory folder_;
    std::unique_ptr<x_test_server> server_;
    // Counts starts, so no two runs share a stderr file.
    int runs_ = 0;
};

TEST_F(ModulePreview, DrawsOnlyInsideItsWindowFollowsItsSizeAndEndsWhenItGoes) {
    // Taken before the window exists, so the check outside the window also shows that creating the
    // window changed nothing there.
    const screen_pixels screen_before = server_->whole_screen();
    // The window covers x 100 to 419 and y 80 to 319, the bounds that the loop below skips.
    const xcb_window_t window = server_->make_window(100, 80, 320, 240);
    const screen_pixels window_before = server_->pixels(100, 80, 320, 240);
    const auto module = start({"--window-id", hexadecimal(window), "--setting", "Fire Tunnel", "--no-cycle"});

    // The first change shows the module drew at all. On failure its stderr is printed.
    ASSERT_TRUE(changes(window_before, 100, 80, 320, 240, 10s)) << module->errors();
    const screen_pixels first = server_->pixels(100, 80, 320, 240);
    // A second change after the first picture shows the animation keeps moving.
    EXPECT_TRUE(changes(first, 100, 80, 320, 240, 3s)) << "the picture stands still";
    // Nothing outside the window: every pixel there is as it was before the window came.
    const screen_pixels screen_now = server_->whole_screen();
    for (int y = 0; y < screen_now.height; ++y) {
        for (int x = 0; x < screen_now.width; ++x) {
            // For example, x = 420 is the first column right of the window (100 + 320), so it is
            // checked.
            if (x < 100 || x >= 420 || y < 80 || y >= 320) {
                ASSERT_EQ(screen_now.at(x, y), screen_before.at(x, y)) << "drawn outside at " << x << ", " << y;
            }
        }
    }

    // A bigger window: the picture grows into the new part. The rings stream
    // out of the centre, so the new right half of the window sees them pass.
    server_->resize(window, 480, 360);
    // After growing to 480x360 the new right strip starts at x 420 and is 160 wide and 360 tall.
    const screen_pixels grown = server_->pixels(100 + 320, 80, 160, 360);
    EXPECT_TRUE(changes(grown, 100 + 320, 80, 160, 360, 10s)) << "the picture did not follow the window";
    // Shrunk again: nothing is drawn where the window was.
    server_->resize(window, 160, 120);
    // Gives the module time to take in the shrink before the area it left is sampled.
    std::this_thread::sleep_for(300ms);
    // The rectangle from (260, 200) lies right of and below the 160x120 window. Two reads 500 ms
    // apart must match, so nothing is still drawn there.
    const screen_pixels outside = server_->pixels(100 + 160, 80 + 120, 320, 240);
    std::this_thread::sleep_for(500ms);
    EXPECT_EQ(server_->pixels(100 + 160, 80 + 120, 320, 240), outside);
    // The resizes must not have ended the module.
    EXPECT_TRUE(module->running());

    server_->destroy(window);
    // Bounded at 2 s, so a module that ignores the window's destruction fails here rather than
    // hanging.
    const auto end = module->wait_for_end(2s);
    ASSERT_TRUE(end) << "the module outlived its window";
    // exited false means a signal ended it, and the message names that signal.
    EXPECT_TRUE(end->exited) << "signal " << end->signal;
    EXPECT_EQ(end->code, 0) << module->errors();
    // A clean exit must also leave stderr empty.
    EXPECT_EQ(module->errors(), "");
}

// Single-dash options and a decimal window id must work as well as the forms used above.
TEST_F(ModulePreview, SigtermEndsItAtOnceAndAMissingSettingFallsBackToARandomOne) {
    const xcb_window_t window = server_->make_window(0, 0, 200, 150);
    const auto module = start({"-window-id", std::to_string(window), "-setting", "No Such Setting"});
    ASSERT_TRUE(changes(server_->pixels(0, 0, 200, 150), 0, 0, 200, 150, 10s)) << module->errors();
    // After terminate the module has 1 s to end, and it must still exit with code 0.
    module->terminate();
    const auto end = module->wait_for_end(1s);
    ASSERT_TRUE(end);
    EXPECT_TRUE(end->exited);
    EXPECT_EQ(end->code, 0);
    const auto lines = lines_of(module->errors());
    // The only line must be the fallback notice for the unknown setting.
    ASSERT_EQ(lines.size(), 1u) << module->errors();
    // rfind(prefix, 0) == 0 tests that the line starts with the prefix. The library's path follows
    // "in ".
    EXPECT_EQ(lines[0].rfind("quorrings: message: No setting \"No Such Setting\" in ", 0), 0u) << lines[0];
}

TEST_F(ModulePreview, BadInputGivesOneClearLineAndAFailingExit) {
    folder_.write("empty.txt", "");
    // A fixture of bytes that is not a library, read in place.
    const fs::path damaged = fs::path(QUOR_TEST_DIR) / "storage" / "fixtures" / "library" / "random_bytes.cmp";
    const xcb_window_t window = server_->make_window(0, 0, 64, 48);
    const std::string id = hexadecimal(window);
    // gone_server stays alive for the whole loop, so the display name built from its path keeps
    // pointing at a display with no server.
    const temporary_directory gone_server;
    const std::string nowhere = display_without_server(gone_server.path());
    // Each row gives its arguments, extra environment, expected exit code and the start of the
    // only stderr line. Exit code 1 marks what cannot be shown, and 2 marks refused times.
    const struct {
        std::vector<std::string> arguments;
        std::map<std::string, std::string> environment;
        int exit_code;
        std::string line_start;
    } rows[] = {
        {{"--window-id", "0x1fffffff"}, {}, 1, "quorrings: message: No window 0x1fffffff on the display :"},
        {{"--root"}, {{"DISPLAY", nowhere}}, 1, "quorrings: message: Cannot open the display " + nowhere},
        {{"--root"},
         {{"XSCREENSAVER_WINDOW", "the window"}},
         1,
         "quorrings: message: XSCREENSAVER_WINDOW is not a window id: the window"},
        {{"--window-id", id, "--settings-file", (folder_.path() / "empty.txt").string()},
         {},
         1,
         "quorrings: message: " + (folder_.path() / "empty.txt").string() + ": no setting to show"},
        {{"--window-id", id, "--settings-file", damaged.string()},
         {},
         1,
         "quorrings: message: " + damaged.string() + ": no setting to show"},
        {{"--window-id", id, "--settings-file", (folder_.path() / "gone.cmp").string()},
         {},
         1,
         "quorrings: message: " + (folder_.path() / "gone.cmp").string() + ": no such file"},
        {{"--window-id", id, "--min-time", "0"},
         {},
         2,
         "quorrings: message: Min and Max time settings are invalid / (1->3600 allowed) and Min<Max"},
        {{"--window-id", id, "--max-time", "20"}, {}, 2, "quorrings: message: Min and Max time settings are invalid"},
        // Told before a display is needed.
        {{"--root", "--min-time", "90"},
         {{"DISPLAY", nowhere}},
         2,
         "quorrings: message: Min and Max time settings are invalid"},
    };
    // Each row starts a fresh process. SCOPED_TRACE labels failures with the row's last argument.
    for (const auto& row : rows) {
        SCOPED_TRACE(row.arguments.back());
        const auto module = start(row.arguments, row.environment);
        // ASSERT stops the whole test at the first row still running after 5 s, so no later row
        // starts beside a hung process.
        const auto end = module->wait_for_end(5s);
        ASSERT_TRUE(end) << "still running";
        EXPECT_TRUE(end->exited);
        EXPECT_EQ(end->code, row.exit_code);
        const auto lines = lines_of(module->errors());
        ASSERT_EQ(lines.size(), 1u) << module->errors();
        EXPECT_EQ(lines[0].rfind(row.line_start, 0), 0u) << lines[0];
    }
    // Nothing was written beside the program but the test's own files.
    for (const auto& entry : fs::directory_iterator(folder_.path())) {
        // Only the name is checked, as the test's own files sit at the top of the folder.
        const std::string name = entry.path().filename().string();
        // The stderr files are the fixture's own, one for each start.
        EXPECT_TRUE(name == "quorrings" || name == "palette" || name == "Quor_Rings_32_Settings.cmp" ||
                    name == "empty.txt" || name.starts_with("stderr"))
            << name;
    }
}

}  // namespace
}  // namespace quor::testing
