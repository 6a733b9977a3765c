// Three ways a setting saved in the program could be lost, tried as a user
// meets them, with the real program: a second copy started on the same
// library, a signal while the library cannot be saved, and a library that
// yields no setting at all.

#include "platform/folder_lock.h"
#include "support/eventually.h"
#include "support/module_process.h"
#include "support/program_runner.h"
#include "support/x_test_server.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace quor {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using testing::eventually;

// The build folder, which holds both the programs under test and the shipped data files that each
// test copies.
const fs::path built = QUOR_BIN_DIR;

// Builds a library folder as it is shipped: three data files plus the palette tree. copy_file
// refuses a file that already exists, so the folder must be new.
void copy_shipped_data(const fs::path& folder) {
    fs::create_directories(folder);
    for (const char* file : {"Quor_Rings_32_Settings.cmp", "Quor_Rings_32_Binary.bin", "Quor_Rings_32_Help.html"})
        fs::copy_file(built / file, folder / file);
    fs::copy(built / "palette", folder / "palette", fs::copy_options::recursive);
}

// The program's messages: its standard error's lines that say one.
std::vector<std::string> messages_in(const std::string& errors) {
    std::vector<std::string> messages;
    for (const std::string& line : testing::lines_of(errors))
        if (line.find("message: ") != std::string::npos) messages.push_back(line.substr(line.find("message: ") + 9));
    return messages;
}

// Builds the child's environment: offscreen Qt, unattended mode, HOME and a runtime folder inside
// the test's home, and a short PATH. std::map::merge moves only keys that are not already present,
// so entries in more can add variables but cannot replace these five.
std::map<std::string, std::string> unattended(const fs::path& home, std::map<std::string, std::string> more = {}) {
    fs::create_directories(home / "run");
    // The runtime folder gets owner-only access (0700), the mode a per-user runtime folder is
    // expected to have.
    fs::permissions(home / "run", fs::perms::owner_all);
    std::map<std::string, std::string> environment{{"QT_QPA_PLATFORM", "offscreen"},
                                                   {"QUORRINGS_UNATTENDED", "1"},
                                                   {"HOME", home.string()},
                                                   {"XDG_RUNTIME_DIR", (home / "run").string()},
                                                   {"PATH", "/usr/bin:/bin"}};
    environment.merge(more);
    // Sanitizer options are added to the finished map, so they reach every child these tests
    // start.
    testing::add_sanitizer_options(environment);
    return environment;
}

TEST(NothingLost, ASecondCopyOnTheSameLibrarySaysSoAndEndsWithoutTouchingIt) {
    const testing::temporary_directory home;
    copy_shipped_data(home.path() / "program");
    // QUORRINGS_HOME points every copy started in this test at the same copied library folder.
    const auto environment = unattended(home.path(), {{"QUORRINGS_HOME", (home.path() / "program").string()}});
    testing::module_process first(built / "quorrings", {}, environment, home.path() / "first.txt");
    // Running once it holds its library's folder.
    ASSERT_TRUE(
        eventually([&] { return folder_lock(home.path() / "program").state() != folder_lock::outcome::held; }, 10s))
        << first.errors();

    // The second copy gets the same environment and library but its own errors file, so its
    // messages can be read apart from the first copy's.
    testing::module_process second(built / "quorrings", {}, environment, home.path() / "second.txt");
    // wait_for_end gives a result only if the process ended within the time, so ended is checked
    // before its code is read.
    const auto ended = second.wait_for_end(10s);
    ASSERT_TRUE(ended);
    EXPECT_EQ(ended->code, 1);
    EXPECT_EQ(messages_in(second.errors()),
              std::vector<std::string>{"Quorrings is already running with the settings library in " +
                                       (home.path() / "program").string() +
                                       " / This copy ends, so that neither loses a setting the other saves."});
    // The refusal must leave the first copy untouched and still running.
    EXPECT_TRUE(first.running());
    // No configuration file exists in the library folder yet, so the refused copy wrote none on
    // its way out.
    EXPECT_FALSE(fs::exists(home.path() / "program" / "Quor_Rings_32_Config.ini")) << "the second wrote nothing";

    // Ended once started: it holds the lock from early in its start.
    ASSERT_TRUE(eventually([&] { return first.catches(SIGTERM); }, 10s));
    // The signal is sent only after catches(SIGTERM) holds, so the program's own handler runs and
    // exit 0 means it ended cleanly rather than being killed.
    first.terminate();
    const auto first_ended = first.wait_for_end(10s);
    ASSERT_TRUE(first_ended);
    EXPECT_EQ(first_ended->code, 0) << first.errors();
    // Once the first has gone, a copy starts again.
    testing::module_process third(built / "quorrings", {}, environment, home.path() / "third.txt");
    // A third copy can take the folder again only if the first copy let it go when it ended.
    EXPECT_TRUE(
        eventually([&] { return folder_lock(home.path() / "program").state() != folder_lock::outcome::held; }, 10s));
    // The third copy is stopped at once; the test only needs to see that it could take the lock.
    third.terminate();
    EXPECT_TRUE(third.wait_for_end(10s));
}

TEST(NothingLost, ASignalWhileTheLibraryCannotBeSavedRescuesItAndSaysWhereAtOnce) {
    // A real X server of 320 by 240 pixels is needed, because xdotool finds the window and sends
    // keys to it there.
    testing::x_test_server display(320, 240);
    ASSERT_TRUE(display.running());
    const testing::temporary_directory home;
    const fs::path folder = home.path() / "program";
    copy_shipped_data(folder);
    auto environment = unattended(home.path(), {{"QUORRINGS_HOME", folder.string()}, {"DISPLAY", display.display()}});
    // QT_QPA_PLATFORM is removed, because merge could not override it, so that Qt draws on the X
    // server rather than offscreen.
    environment.erase("QT_QPA_PLATFORM");
    // Lists a library through the settings tool; comparing these listings shows whether a
    // setting's tag changed.
    const auto list = [](const fs::path& library) {
        return testing::run_program("quorrings-settings", {"list", library.string()}).out;
    };
    // The shipped library's listing is taken before the program can change anything.
    const std::string before = list(folder / "Quor_Rings_32_Settings.cmp");

    // Held in a unique_ptr so that a fresh process can replace it for the restart at the end of
    // the test.
    auto program = std::make_unique<testing::module_process>(built / "quorrings", std::vector<std::string>{},
                                                             environment, home.path() / "errors.txt");
    const auto x_tool = [&](const std::vector<std::string>& arguments) {
        return testing::run_program(testing::program_on_path("xdotool").string(), arguments,
                                    {"DISPLAY=" + display.display()})
            .out;
    };
    std::string window;
    ASSERT_TRUE(eventually(
        [&] {
            // The search is repeated until it prints something; the assignment keeps the last
            // output so the window id can be used after the wait.
            return !(window = x_tool({"search", "--onlyvisible", "--name", "^Quorrings"})).empty();
        },
        10s))
        << program->errors();
    // The search may print several ids, one per line, so only the first is kept.
    window = window.substr(0, window.find('\n'));
    x_tool({"windowfocus", "--sync", window});
    const auto title = [&] { return x_tool({"getwindowname", window}); };
    std::string running;
    // The title is polled until it holds an em dash, which the test treats as the sign that a
    // setting is running; that title is kept to compare against later.
    ASSERT_TRUE(eventually([&] { return (running = title()).find("\u2014") != std::string::npos; }, 10s)) << running;
    // The running setting's tag: the library is changed. Keys are taken in
    // order, so once N's setting runs, the tag was changed.
    x_tool({"key", "t", "n"});
    // A changed title shows that the program handled the keys and the library now differs from
    // what is on disk.
    ASSERT_TRUE(eventually([&] { return title() != running; }, 10s)) << program->errors();
    // Where the library is saved, a folder now stands: it cannot be written, not even by root.
    fs::remove(folder / "Quor_Rings_32_Settings.cmp");
    // A folder now stands where the library file was, so any attempt to save to that path fails
    // for every user.
    fs::create_directory(folder / "Quor_Rings_32_Settings.cmp");

    // The time is taken just before the signal, so the check below measures only how long the
    // shutdown takes.
    const auto sent = std::chrono::steady_clock::now();
    program->terminate();
    const auto ended = program->wait_for_end(5s);
    ASSERT_TRUE(ended) << "it waits on something";
    // Ending within two seconds shows that the rescue and its message do not wait on any retry or
    // timeout.
    EXPECT_LT(std::chrono::steady_clock::now() - sent, 2s);
    // Exit status 1 reports that the library could not be saved at its usual path, even though it
    // was rescued elsewhere.
    EXPECT_EQ(ended->code, 1) << "the library was not saved where it belongs";
    const std::vector<std::string> said = messages_in(program->errors());
    ASSERT_FALSE(said.empty()) << program->errors();
    const std::string rescued_as = "The settings library was rescued as ";
    // The last message must begin with the fixed prefix; everything after the prefix is taken as
    // the rescued file's path.
    ASSERT_EQ(said.back().rfind(rescued_as, 0), 0u) << said.back();
    const fs::path rescued = said.back().substr(rescued_as.size());
    EXPECT_EQ(rescued.parent_path(), folder);
    // The rescued listing differs from the shipped one because of the changed tag, yet has the
    // same number of lines, so no setting was lost or added.
    EXPECT_NE(list(rescued), before) << "the tag that was set is in the rescued library";
    EXPECT_EQ(testing::lines_of(list(rescued)).size(), testing::lines_of(before).size());

    // The next start says that it waits, and where.
    fs::remove(folder / "Quor_Rings_32_Settings.cmp");
    // A sound library is put back at the usual path so that the next start has something to load.
    fs::copy_file(built / "Quor_Rings_32_Settings.cmp", folder / "Quor_Rings_32_Settings.cmp");
    program = std::make_unique<testing::module_process>(built / "quorrings", std::vector<std::string>{}, environment,
                                                        home.path() / "errors-again.txt");
    // While it runs, the next start must write the rescued file's path on standard error.
    EXPECT_TRUE(eventually([&] { return program->errors().find(rescued.string()) != std::string::npos; }, 10s))
        << program->errors();
    program->terminate();
    EXPECT_TRUE(program->wait_for_end(10s));
}

TEST(NothingLost, AUsersLibraryWithNoSettingIsKeptAsideAndTheShippedOneRuns) {
    // Installed: the program in <prefix>/bin, the shipped data in <prefix>/share/quorrings.
    const testing::temporary_directory home;
    // No QUORRINGS_HOME is set in this test; the program is copied under prefix/bin and the
    // shipped data under prefix/share/quorrings, and the program must find both on its own.
    const fs::path prefix = home.path() / "prefix";
    fs::create_directories(prefix / "bin");
    fs::copy_file(built / "quorrings", prefix / "bin" / "quorrings");
    copy_shipped_data(prefix / "share" / "quorrings");
    const fs::path user = home.path() / "data" / "quorrings";
    fs::create_directories(user);
    // Plain text that is no library, with a CR LF ending; it is later compared byte for byte with
    // the kept file.
    const std::string junk = "these are no settings\r\n";
    testing::put_file(user / "Quor_Rings_32_Settings.cmp", junk);

    // The XDG data, config and state homes all point inside the temporary home, so the user
    // library read and written is the one set up here.
    testing::module_process program(prefix / "bin" / "quorrings", {},
                                    unattended(home.path(), {{"XDG_DATA_HOME", (home.path() / "data").string()},
                                                             {"XDG_CONFIG_HOME", (home.path() / "config").string()},
                                                             {"XDG_STATE_HOME", (home.path() / "state").string()}}),
                                    home.path() / "errors.txt");
    // The damaged library is expected to be kept under its own name with .damaged appended.
    const std::string kept = (user / "Quor_Rings_32_Settings.cmp.damaged").string();
    // Waits until standard error names the kept file, which shows the damaged library was found
    // and set aside.
    ASSERT_TRUE(eventually([&] { return program.errors().find(kept) != std::string::npos; }, 10s)) << program.errors();
    // It says so while it starts: ended once started.
    ASSERT_TRUE(eventually([&] { return program.catches(SIGTERM); }, 10s));
    program.terminate();
    const auto ended = program.wait_for_end(10s);
    ASSERT_TRUE(ended);
    // Exit 0 after SIGTERM shows that running on the shipped settings was a normal run.
    EXPECT_EQ(ended->code, 0) << program.errors();

    // Exactly one message is given, and it names where the damaged file was kept.
    EXPECT_EQ(
        messages_in(program.errors()),
        std::vector<std::string>{"The Settings file may be corrupt / You may experience problems / It was kept as " +
                                 kept + "; the shipped settings are used instead."});
    // The kept file must hold the junk unchanged, byte for byte.
    EXPECT_EQ(testing::file_text(kept), junk);
    // The shipped settings were saved in its place.
    EXPECT_EQ(
        testing::run_program("quorrings-settings", {"list", (user / "Quor_Rings_32_Settings.cmp").string()}).out,
        testing::run_program("quorrings-settings", {"list", (built / "Quor_Rings_32_Settings.cmp").string()}).out);
}

}  // namespace
}  // namespace quor
