// The keys on the running animation as a user presses them: the real program
// on an X server of its own, xdotool for the keys and the window's title, xclip
// for the clipboard.

#include "support/eventually.h"
#include "support/module_process.h"
#include "support/program_runner.h"
#include "support/x_test_server.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <map>
#include <string>
#include <thread>
#include <vector>

namespace quor {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using testing::eventually;

const fs::path built = QUOR_BIN_DIR;

// A portable folder with the shipped data, and the program running in it on its own display.
class running_program {
public:
    explicit running_program(const testing::x_test_server& display) : display_(display) {
        for (const char* file : {"Quor_Rings_32_Settings.cmp", "Quor_Rings_32_Binary.bin", "Quor_Rings_32_Help.html"})
            fs::copy_file(built / file, home_.path() / file);
        fs::copy(built / "palette", home_.path() / "palette", fs::copy_options::recursive);
        fs::create_directories(home_.path() / "run");
        fs::permissions(home_.path() / "run", fs::perms::owner_all);
    }

    void start() {
        window_.clear();
        std::map<std::string, std::string> environment{{"DISPLAY", display_.display()},
                                                       {"QUORRINGS_HOME", home_.path().string()},
                                                       {"QUORRINGS_UNATTENDED", "1"},
                                                       {"HOME", home_.path().string()},
                                                       {"XDG_RUNTIME_DIR", (home_.path() / "run").string()},
                                                       {"PATH", "/usr/bin:/bin"}};
        testing::add_sanitizer_options(environment);
        program_.emplace(built / "quorrings", std::vector<std::string>{}, environment, home_.path() / "errors.txt");
        eventually(
            [&] {
                window_ = first_line(x_tool("xdotool", {"search", "--onlyvisible", "--name", "^Quorrings"}));
                return !window_.empty();
            },
            10s);
        if (!window_.empty()) x_tool("xdotool", {"windowfocus", "--sync", window_});
    }
    // Ends it as a logout does; its exit code.
    int end() {
        program_->terminate();
        const auto ended = program_->wait_for_end(10s);
        return ended && ended->exited ? ended->code : -1;
    }

    std::string title() const { return first_line(x_tool("xdotool", {"getwindowname", window_})); }
    // The title once it is `expected`, or what it still is after a while: a
    // busy machine may take its time over a key.
    std::string title_awaiting(const std::string& expected) const {
        std::string now;
        eventually([&] { return (now = title()) == expected; }, 10s);
        return now;
    }
    // A key, and a moment for the program to take it where nothing shows that it did.
    void press(const std::string& key) const {
        x_tool("xdotool", {"key", key});
        std::this_thread::sleep_for(300ms);
    }
    std::string clipboard() const { return x_tool("xclip", {"-o", "-selection", "clipboard"}); }
    // Names and tags as stored, one "NAME\ttag" a line.
    std::vector<std::string> library() const {
        return testing::lines_of(
            testing::run_program("quorrings-settings", {"list", (home_.path() / "Quor_Rings_32_Settings.cmp").string()})
                .out);
    }
    bool has_window() const { return !window_.empty(); }
    std::string errors() const { return program_->errors(); }

    std::string x_tool(const std::string& tool, const std::vector<std::string>& arguments) const {
        return testing::run_program(testing::program_on_path(tool).string(), arguments,
                                    {"DISPLAY=" + display_.display()})
            .out;
    }

private:
    static std::string first_line(const std::string& text) { return text.substr(0, text.find('\n')); }

    const testing::x_test_server& display_;
    testing::temporary_directory home_;
    std::optional<testing::module_process> program_;
    std::string window_;
};

std::string name_of(const std::string& line) { return line.substr(0, line.find('\t')); }

TEST(AnimationKeys, MoveThroughTheLibraryNameTheRunningSettingAndTagIt) {
    for (const char* tool : {"xdotool", "xclip"})
        ASSERT_FALSE(testing::program_on_path(tool).empty()) << tool << " is missing (tools/common.sh installs it)";
    testing::x_test_server display(640, 480);
    ASSERT_TRUE(display.running());
    running_program program(display);
    const std::vector<std::string> before = program.library();
    ASSERT_GT(before.size(), 3u);
    program.start();
    ASSERT_TRUE(program.has_window()) << program.errors();

    const std::string prefix = "Quorrings \u2014 ";
    const std::string title = program.title();
    ASSERT_EQ(title.rfind(prefix, 0), 0u) << title;
    const auto row_of = [&](const std::string& name) {
        return std::find_if(before.begin(), before.end(),
                            [&](const std::string& line) { return name_of(line) == name; }) -
               before.begin();
    };
    const std::size_t first = row_of(title.substr(prefix.size()));
    ASSERT_LT(first, before.size()) << title;
    const auto row_name = [&](std::size_t step) { return name_of(before[(first + step) % before.size()]); };

    program.press("n");
    EXPECT_EQ(program.title_awaiting(prefix + row_name(1)), prefix + row_name(1))
        << "N: the next setting in library order";
    program.press("Right");
    EXPECT_EQ(program.title_awaiting(prefix + row_name(2)), prefix + row_name(2));
    program.press("p");
    EXPECT_EQ(program.title_awaiting(prefix + row_name(1)), prefix + row_name(1)) << "P: the one watched before";
    program.press("Left");
    EXPECT_EQ(program.title_awaiting(prefix + row_name(0)), prefix + row_name(0));
    program.press("Left");
    EXPECT_EQ(program.title_awaiting(prefix + row_name(0)), prefix + row_name(0)) << "nothing watched before the first";

    // Escape opens the settings form, and on the form it is Cancel.
    const auto form_shown = [&] {
        return !program.x_tool("xdotool", {"search", "--onlyvisible", "--name", "^Quorrings from Kestovar"}).empty();
    };
    program.press("Escape");
    EXPECT_TRUE(eventually(form_shown, 10s));
    program.press("Escape");
    EXPECT_TRUE(eventually([&] { return !form_shown(); }, 10s));
    EXPECT_EQ(program.title_awaiting(prefix + row_name(0)), prefix + row_name(0));

    program.press("ctrl+c");
    EXPECT_TRUE(eventually([&] { return program.clipboard() == row_name(0); }, 10s)) << program.clipboard();
    program.press("t");
    // Keys are taken in order: once N's setting runs, T's tag was changed.
    program.press("n");
    EXPECT_EQ(program.title_awaiting(prefix + row_name(1)), prefix + row_name(1));
    EXPECT_EQ(program.end(), 0) << program.errors();

    // The tag was changed in the library, which was saved at the end.
    std::vector<std::string> expected = before;
    std::string& tagged = expected[first];
    tagged = tagged.ends_with("\tuntagged") ? row_name(0) + "\ttagged" : row_name(0) + "\tuntagged";
    EXPECT_EQ(program.library(), expected);
}

TEST(AnimationKeys, TheFirstStartSaysWhatTheMouseAndNDo) {
    testing::x_test_server display(640, 480);
    ASSERT_TRUE(display.running());
    running_program program(display);
    // Grey text over the bottom-left corner, where no palette's rings are grey.
    const auto hint_shows = [&] {
        const testing::screen_pixels corner = display.pixels(0, 400, 400, 80);
        const auto white = std::count_if(corner.pixels.begin(), corner.pixels.end(), [](std::uint32_t pixel) {
            const std::uint32_t red = pixel >> 16 & 0xff, green = pixel >> 8 & 0xff, blue = pixel & 0xff;
            return red > 200 && red == green && green == blue;
        });
        return white > 50;
    };
    program.start();
    ASSERT_TRUE(program.has_window()) << program.errors();
    EXPECT_TRUE(eventually(hint_shows, 10s));
    EXPECT_EQ(program.end(), 0) << program.errors();

    // Started again it has a configuration: no hint, once the picture is there.
    program.start();
    ASSERT_TRUE(program.has_window()) << program.errors();
    std::this_thread::sleep_for(1s);
    EXPECT_FALSE(hint_shows());
    EXPECT_EQ(program.end(), 0) << program.errors();
}

}  // namespace
}  // namespace quor
