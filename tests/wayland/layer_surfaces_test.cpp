// The wallpaper, the saver and the full-screen program on a real Wayland
// desktop: a headless sway, with grim's screenshots, wtype's keys, swayidle,
// XWayland, and weston as the compositor without layer shell.

#include "sway_session.h"
#include "support/eventually.h"

#include <xcb/xcb.h>

#include <signal.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>

namespace quor::testing {
namespace {

using namespace wayland_testing;

const fs::path built = QUOR_BIN_DIR;
constexpr std::uint32_t background = 0x336699;  // sway_options' default
constexpr std::uint32_t window_colour = 0xc04080;

// Rings: pixels that are neither black nor the desktop's background.
bool lit(const picture& shot) {
    return !shot.pixels.empty() && std::any_of(shot.pixels.begin(), shot.pixels.end(),
                                               [](std::uint32_t each) { return each != 0 && each != background; });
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
        // A sanitizer build's checks and suppressions go to the program too (Qt's
        // Wayland platform keeps objects until exit, allocated by libwayland).
        add_sanitizer_options(environment);
        // An empty value leaves the variable out.
        std::erase_if(environment, [](const auto& variable) { return variable.second.empty(); });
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
    EXPECT_TRUE(eventually(
        [&] {
            const picture covered = sway.screenshot();
            return !covered.pixels.empty() && covered.count(window_colour) == covered.pixels.size();
        },
        10s))
        << window->errors();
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
    ASSERT_TRUE(
        eventually([&] { return lit(second = sway.screenshot("HEADLESS-2")) && second.count(background) == 0; }, 10s))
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
    // Each output starts at the backend's own size, 1280 x 720, until the outer
    // sway tiles its window beside the other's.
    const int whole_width = outer.screenshot().width;
    picture shown;
    ASSERT_TRUE(eventually([&] { return lit(shown = nested.screenshot("WL-2")) && shown.width < whole_width; }, 20s))
        << wallpaper->errors() << "\n"
        << shown.width << " x " << shown.height << " on an output " << whole_width << " wide";
    // Only where --output says.
    EXPECT_EQ(nested.screenshot("WL-1").count(0), 0u);

    // WL-1's window closed, WL-2 takes the whole outer output: the picture follows.
    ASSERT_EQ(outer.swaymsg({"[title=\"WL-1\"]", "kill"}), 0);
    picture grown;
    ASSERT_TRUE(eventually(
        [&] {
            grown = nested.screenshot("WL-2");
            return grown.width == whole_width && grown.count(background) == 0 && lit(grown);
        },
        20s))
        << wallpaper->errors() << "\n"
        << shown.width << " x " << shown.height << " grew to " << grown.width << " x " << grown.height << ", "
        << grown.count(background) << " pixels of background, lit " << lit(grown);
    // WL-2 gone too: the wallpaper waits for it to come back.
    ASSERT_EQ(outer.swaymsg({"[title=\"WL-2\"]", "kill"}), 0);
    std::this_thread::sleep_for(500ms);
    EXPECT_TRUE(wallpaper->running());
    wallpaper->terminate();
    expect_clean_end(*wallpaper, 1s);
}

TEST_F(WaylandDesktop, TheSaverCoversTheFullScreenProgramAndEndsAtTheFirstKey) {
    if (program_on_path("wtype").empty()) GTEST_SKIP() << "wtype is not installed";
    sway_session sway;
    ASSERT_TRUE(sway.running()) << sway.log();
    const auto program = start(sway, {}, {{"QT_QPA_PLATFORM", "wayland"}});
    picture running;
    ASSERT_TRUE(eventually([&] { return lit(running = sway.screenshot()) && running.count(background) == 0; }, 15s))
        << program->errors();
    // Moving: past its start-up, in its frame loop, where a signal ends it cleanly.
    ASSERT_TRUE(eventually([&] { return sway.screenshot() != running; }, 5s));
    // Stopped, the program's picture stands still: what moves then is the saver's.
    ASSERT_EQ(::kill(program->pid(), SIGSTOP), 0);
    std::this_thread::sleep_for(300ms);
    const picture still = sway.screenshot();

    const auto saver = start(sway, {"--saver", "--setting", "Fire Tunnel"});
    ASSERT_TRUE(eventually([&] { return sway.screenshot() != still; }, 10s)) << saver->errors();
    const picture covered = sway.screenshot();
    EXPECT_TRUE(eventually([&] { return sway.screenshot() != covered; }, 2s)) << "the saver stands still";

    // A keyboard comes (this headless sway has none), and 400 ms later its first key.
    const auto typed_at = std::chrono::steady_clock::now() + 400ms;
    module_process typing(program_on_path("wtype"), {"-s", "400", "x"}, sway.client_environment(),
                          sway.folder() / "wtype.stderr");
    expect_clean_end(*saver, 3s);
    EXPECT_LT(std::chrono::steady_clock::now() - typed_at, 1s) << "the saver ended late";
    // The program's picture again, as it was.
    EXPECT_TRUE(eventually([&] { return sway.screenshot() == still; }, 3s));

    ::kill(program->pid(), SIGCONT);
    program->terminate();
    const auto end = program->wait_for_end(5s);
    ASSERT_TRUE(end);
    EXPECT_EQ(end->code, 0) << "signal " << end->signal << "\n" << program->errors();
}

TEST_F(WaylandDesktop, TheFullScreenProgramHoldsOffIdling) {
    if (program_on_path("swayidle").empty()) GTEST_SKIP() << "swayidle is not installed";
    sway_session sway;
    ASSERT_TRUE(sway.running()) << sway.log();
    const auto program = start(sway, {}, {{"QT_QPA_PLATFORM", "wayland"}});
    ASSERT_TRUE(eventually([&] { return lit(sway.screenshot()); }, 15s)) << program->errors();

    const fs::path flag = sway.folder() / "client-home" / "idled";
    module_process idle(program_on_path("swayidle"), {"-w", "timeout", "2", "touch '" + flag.string() + "'"},
                        sway.client_environment(), sway.folder() / "swayidle.stderr");
    std::this_thread::sleep_for(6s);
    EXPECT_FALSE(fs::exists(flag)) << "the desktop idled while the program ran";

    program->terminate();
    const auto end = program->wait_for_end(5s);
    ASSERT_TRUE(end);
    EXPECT_EQ(end->code, 0);
    // Without the program it idles: the check above saw the program's doing.
    EXPECT_TRUE(eventually([&] { return fs::exists(flag); }, 6s)) << file_text(sway.folder() / "swayidle.stderr");
}

TEST_F(WaylandDesktop, RootUnderXWaylandRefusesAndAWindowItIsHandedStillWorks) {
    const std::string missing = missing_program({"Xwayland", "xhost"});
    if (!missing.empty()) GTEST_SKIP() << missing << " is not installed";
    sway_options options;
    options.xwayland = true;
    sway_session sway(options);
    ASSERT_TRUE(sway.running()) << sway.log();
    ASSERT_FALSE(sway.x_display().empty());

    const auto root = start(sway, {"--root"}, {{"DISPLAY", sway.x_display()}});
    const auto refused = root->wait_for_end(5s);
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->code, 1);
    const auto lines = lines_of(root->errors());
    ASSERT_EQ(lines.size(), 1u) << root->errors();
    EXPECT_EQ(lines[0], "quorrings: message: The X server " + sway.x_display() +
                            " is XWayland, whose root window nobody sees; on Wayland run quorrings --wallpaper or "
                            "quorrings --saver instead of --root");

    // An X client's own window, as a settings dialog's preview.
    xcb_connection_t* x = xcb_connect(sway.x_display().c_str(), nullptr);
    ASSERT_FALSE(xcb_connection_has_error(x));
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(x)).data;
    const xcb_window_t window = xcb_generate_id(x);
    const std::uint32_t black[] = {screen->black_pixel};
    xcb_create_window(x, XCB_COPY_FROM_PARENT, window, screen->root, 0, 0, 200, 150, 0, XCB_WINDOW_CLASS_INPUT_OUTPUT,
                      screen->root_visual, XCB_CW_BACK_PIXEL, black);
    xcb_map_window(x, window);
    xcb_flush(x);
    const auto module = start(sway, {"--window-id", std::to_string(window)}, {{"DISPLAY", sway.x_display()}});
    const auto window_lit = [&] {
        const auto image = std::unique_ptr<xcb_get_image_reply_t, decltype(&std::free)>(
            xcb_get_image_reply(x, xcb_get_image(x, XCB_IMAGE_FORMAT_Z_PIXMAP, window, 0, 0, 200, 150, ~0u), nullptr),
            &std::free);
        if (!image) return false;
        const auto* pixels = reinterpret_cast<const std::uint32_t*>(xcb_get_image_data(image.get()));
        return std::any_of(pixels, pixels + 200 * 150, [](std::uint32_t each) { return (each & 0xffffff) != 0; });
    };
    // Generous: on a busy machine XWayland has taken over 10 s to show the first rings.
    EXPECT_TRUE(eventually(window_lit, 30s)) << module->errors();
    module->terminate();
    expect_clean_end(*module, 2s);
    xcb_disconnect(x);
}

TEST_F(WaylandDesktop, BadInputGivesOneClearLineAndWritesNothing) {
    sway_session sway;
    ASSERT_TRUE(sway.running()) << sway.log();
    // weston: a compositor without layer shell.
    std::unique_ptr<module_process> weston;
    const fs::path weston_run = sway.folder() / "weston-run";
    if (!program_on_path("weston").empty()) {
        fs::create_directories(weston_run);
        fs::permissions(weston_run, fs::perms::owner_all);
        weston = std::make_unique<module_process>(
            program_on_path("weston"),
            std::vector<std::string>{"--backend=headless-backend.so", "--use-pixman", "--socket=weston",
                                     "--idle-time=0"},
            std::map<std::string, std::string>{{"XDG_RUNTIME_DIR", weston_run.string()}, {"PATH", "/usr/bin:/bin"}},
            sway.folder() / "weston.log");
        EXPECT_TRUE(eventually([&] { return fs::exists(weston_run / "weston"); }, 10s))
            << file_text(sway.folder() / "weston.log");
    }
    folder_.write("empty.txt", "");
    const fs::path damaged = fs::path(QUOR_TEST_DIR) / "storage" / "fixtures" / "library" / "random_bytes.cmp";
    const auto before = folder_contents(folder_.path());
    const fs::path nowhere = sway.folder() / "no-such-socket";
    struct row {
        std::vector<std::string> arguments;
        std::map<std::string, std::string> environment;
        int exit_code;
        std::string line_start;
    };
    std::vector<row> rows = {
        {{"--wallpaper"},
         {{"WAYLAND_DISPLAY", ""}},
         1,
         "quorrings: message: No Wayland compositor: WAYLAND_DISPLAY is not set"},
        {{"--saver"},
         {{"WAYLAND_DISPLAY", nowhere.string()}},
         1,
         "quorrings: message: Cannot connect to the Wayland compositor " + nowhere.string() +
             ": No such file or directory"},
        {{"--wallpaper", "--output", "DP-9"},
         {},
         1,
         "quorrings: message: No output is called DP-9 (outputs: HEADLESS-1)"},
        {{"--saver", "--settings-file", damaged.string()},
         {},
         1,
         "quorrings: message: " + damaged.string() + ": no setting to show"},
        {{"--wallpaper", "--settings-file", (folder_.path() / "empty.txt").string()},
         {},
         1,
         "quorrings: message: " + (folder_.path() / "empty.txt").string() + ": no setting to show"},
        {{"--saver", "--min-time", "0"}, {}, 2, "quorrings: message: Min and Max time settings are invalid"},
    };
    if (weston)
        rows.push_back({{"--wallpaper"},
                        {{"WAYLAND_DISPLAY", (weston_run / "weston").string()}},
                        1,
                        "quorrings: message: The Wayland compositor offers no layer shell (zwlr_layer_shell_v1), which "
                        "--wallpaper and --saver draw on"});
    for (const row& each : rows) {
        SCOPED_TRACE(each.line_start);
        const auto process = start(sway, each.arguments, each.environment);
        const auto end = process->wait_for_end(5s);
        ASSERT_TRUE(end) << "still running";
        EXPECT_TRUE(end->exited);
        EXPECT_EQ(end->code, each.exit_code);
        const auto lines = lines_of(process->errors());
        ASSERT_EQ(lines.size(), 1u) << process->errors();
        EXPECT_EQ(lines[0].rfind(each.line_start, 0), 0u) << lines[0];
    }
    // Nothing written but the test's own standard error files.
    auto after = folder_contents(folder_.path());
    std::erase_if(after, [](const auto& file) { return file.first.filename().string().starts_with("stderr"); });
    EXPECT_EQ(after, before);
    EXPECT_TRUE(fs::is_empty(sway.folder() / "client-home"));
}

}  // namespace
}  // namespace quor::testing
