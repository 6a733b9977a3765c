// The wallpaper, the saver and the full-screen program on a real Wayland
// desktop: a headless sway, with grim's screenshots, wtype's keys, swayidle,
// XWayland, and weston as the compositor without layer shell.

#include "sway_session.h"

#include <xcb/xcb.h>

#include <signal.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <sstream>

namespace quor::testing {
namespace {

using namespace wayland_testing;

const fs::path built = QUOR_BIN_DIR;
constexpr std::uint32_t background = 0x336699;  // sway_options' default
constexpr std::uint32_t window_colour = 0xc04080;

// Rings: pixels that are neither black nor the desktop's background.
bool lit(const picture& shot) {
    return !shot.pixels.empty() &&
           std::any_of(shot.pixels.begin(), shot.pixels.end(), [](std::uint32_t each) { return each != 0 && each != background; });
}

bool eventually(const std::function<bool()>& condition, std::chrono::milliseconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < deadline) {
        if (condition()) return true;
        std::this_thread::sleep_for(100ms);
    }
    return condition();
}

// Processor time the process used so far, in clock ticks.
long processor_ticks(pid_t pid) {
    const std::string stat = file_text("/proc/" + std::to_string(pid) + "/stat");
    const std::size_t close = stat.rfind(')');
    if (close == std::string::npos) return -1;
    std::istringstream fields(stat.substr(close + 2));
    std::string skipped;
    for (int field = 3; field < 14; ++field) fields >> skipped;
    long user = 0, system = 0;
    fields >> user >> system;
    return user + system;
}

class WaylandDesktop : public ::testing::Test {
protected:
    void SetUp() override {
        const std::string missing = missing_program({"sway", "grim", "swaymsg"});
        if (!missing.empty()) GTEST_SKIP() << missing << " is not installed";
        if (::geteuid() == 0 && program_on_path("setpriv").empty()) GTEST_SKIP() << "setpriv is not installed";
        // A program folder of its own: nothing may be written there, nor anywhere.
        fs::copy_file(built / "quorrings", folder_.path() / "quorrings");
        fs::copy(built / "palette", folder_.path() / "palette", fs::copy_options::recursive);
        for (const char* file : {"Quor_Rings_32_Settings.cmp", "Quor_Rings_32_Binary.bin", "Quor_Rings_32_Help.html"})
            fs::copy_file(built / file, folder_.path() / file);
    }

    std::unique_ptr<module_process> start(const sway_session& sway, const std::vector<std::string>& arguments,
                                          std::map<std::string, std::string> environment = {}) {
        for (const auto& [name, value] : sway.client_environment()) environment.try_emplace(name, value);
        environment.try_emplace("QUORRINGS_HOME", folder_.path().string());
        return std::make_unique<module_process>(folder_.path() / "quorrings", arguments, environment,
                                                folder_.path() / ("stderr" + std::to_string(++runs_)));
    }

    // Its end within `limit`: status 0 and nothing said.
    static void expect_clean_end(module_process& process, std::chrono::milliseconds limit) {
        const auto end = process.wait_for_end(limit);
        ASSERT_TRUE(end) << "still running";
        EXPECT_TRUE(end->exited) << "signal " << end->signal;
        EXPECT_EQ(end->code, 0);
        EXPECT_EQ(process.errors(), "");
    }

    temporary_directory folder_;
    int runs_ = 0;
};

TEST_F(WaylandDesktop, TheWallpaperMovesAboveTheBackgroundBelowWindowsOnEveryOutput) {
    sway_session sway;
    ASSERT_TRUE(sway.running()) << sway.log();
    const auto wallpaper = start(sway, {"--wallpaper", "--setting", "Fire Tunnel", "--no-cycle"});

    // Rings, and nothing of the background colour the wallpaper covers.
    picture first;
    ASSERT_TRUE(eventually([&] { return lit(first = sway.screenshot()) && first.count(background) == 0; }, 10s))
        << wallpaper->errors() << sway.log();
    std::this_thread::sleep_for(1s);
    EXPECT_NE(sway.screenshot(), first) << "the picture stands still";

    // A window over it covers it whole.
    auto window = std::make_unique<module_process>(QUOR_SOLID_WINDOW, std::vector<std::string>{"c04080"},
                                                   sway.client_environment(), sway.folder() / "window.stderr");
    EXPECT_TRUE(eventually([&] {
        const picture covered = sway.screenshot();
        return !covered.pixels.empty() && covered.count(window_colour) == covered.pixels.size();
    }, 10s)) << window->errors();
    // Full screen, the window hides it, the compositor asks for no frames, and none runs.
    ASSERT_EQ(sway.swaymsg({"fullscreen", "enable"}), 0);
    std::this_thread::sleep_for(500ms);
    const long hidden_from = processor_ticks(wallpaper->pid());
    std::this_thread::sleep_for(1500ms);
    EXPECT_LE(processor_ticks(wallpaper->pid()) - hidden_from, 2) << "frames ran while hidden";
    // The window gone, it runs on.
    window.reset();
    picture uncovered;
    ASSERT_TRUE(eventually([&] { return lit(uncovered = sway.screenshot()); }, 5s));
    EXPECT_TRUE(eventually([&] { return sway.screenshot() != uncovered; }, 2s)) << "the picture stands still";

    // A second output gets a picture of its own.
    ASSERT_EQ(sway.swaymsg({"create_output"}), 0);
    picture second;
    ASSERT_TRUE(eventually([&] { return lit(second = sway.screenshot("HEADLESS-2")) && second.count(background) == 0; }, 10s))
        << wallpaper->errors();
    EXPECT_NE(second, sway.screenshot("HEADLESS-1"));

    wallpaper->terminate();
    expect_clean_end(*wallpaper, 1s);
}

TEST_F(WaylandDesktop, TheWallpaperFollowsOutputsThatComeGoAndChangeSize) {
    // A nested sway's outputs are windows on the outer one: closing one
    // removes an output, and the other's window grows into its place.
    sway_session outer;
    ASSERT_TRUE(outer.running()) << outer.log();
    sway_session nested(sway_options{.inside = outer.socket()});
    ASSERT_TRUE(nested.running()) << nested.log();
    ASSERT_EQ(nested.swaymsg({"create_output"}), 0);
    const auto wallpaper = start(nested, {"--wallpaper", "--output", "WL-2"});
    picture shown;
    ASSERT_TRUE(eventually([&] { return lit(shown = nested.screenshot("WL-2")); }, 10s)) << wallpaper->errors();
    // Only where --output says.
    EXPECT_EQ(nested.screenshot("WL-1").count(0), 0u);

    // WL-1's window closed, WL-2 takes the whole outer output: the picture follows.
    ASSERT_EQ(outer.swaymsg({"[title=\"WL-1\"]", "kill"}), 0);
    picture grown;
    ASSERT_TRUE(eventually([&] {
        grown = nested.screenshot("WL-2");
        return grown.width > shown.width && grown.count(background) == 0 && lit(grown);
    }, 10s)) << wallpaper->errors() << "\n" << grown.width << " x " << grown.height;
    // WL-2 gone too: the wallpaper waits for it to come back.
    ASSERT_EQ(outer.swaymsg({"[title=\"WL-2\"]", "kill"}), 0);
    std::this_thread::sleep_for(500ms);
    EXPECT_TRUE(wallpaper->running());
    wallpaper->terminate();
    expect_clean_end(*wallpaper, 1s);
}

}  // namespace
}  // namespace quor::testing
