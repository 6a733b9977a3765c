// The installed module as the desktop runs it: by the real XScreenSaver
// daemon, as an unprivileged user, and reading the user's own library.

#include "support/eventually.h"
#include "support/module_process.h"
#include "support/temporary_directory.h"
#include "support/x_test_server.h"

#include <sys/prctl.h>
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <set>
#include <sstream>

namespace quor::testing {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

constexpr uid_t nobody = 65534;  // the daemon refuses to run modules as root

// Holds the fields of /proc/<pid>/stat that the tests use: the parent pid, the one-letter run
// state ('Z' for a zombie) and the command name.
struct process_status {
    pid_t parent = 0;
    char state = '?';
    std::string name;
};

// The name lies between the first '(' and the last ')', because it may itself contain spaces or
// parentheses. close + 2 skips the ") " before the state letter, which is followed by the parent
// pid. If the text lacks either parenthesis, the result is nullopt.
std::optional<process_status> status_of(pid_t pid) {
    const std::string stat = file_text("/proc/" + std::to_string(pid) + "/stat");
    const std::size_t open = stat.find('('), close = stat.rfind(')');
    if (open == std::string::npos || close == std::string::npos) return std::nullopt;
    process_status status;
    status.name = stat.substr(open + 1, close - open - 1);
    std::istringstream rest(stat.substr(close + 2));
    rest >> status.state >> status.parent;
    return status;
}

// A running (not yet ended) process of this name below `ancestor`.
std::optional<pid_t> descendant_named(pid_t ancestor, const std::string& name) {
    // Only all-digit entries of /proc are processes; entries such as self are skipped.
    for (const auto& entry : fs::directory_iterator("/proc")) {
        const std::string number = entry.path().filename().string();
        if (number.find_first_not_of("0123456789") != std::string::npos) continue;
        const pid_t pid = std::stoi(number);
        const auto status = status_of(pid);
        if (!status || status->name != name || status->state == 'Z') continue;
        // Walks up the parent chain until it finds the ancestor or reaches pid 1 or 0. A parent
        // whose status cannot be read ends the walk with 0.
        for (pid_t up = status->parent; up > 1;) {
            if (up == ancestor) return pid;
            const auto parent = status_of(up);
            up = parent ? parent->parent : 0;
        }
    }
    return std::nullopt;
}

// Installs the build once per suite into a temporary prefix, and gives every test its own X
// server.
class InstalledModule : public ::testing::Test {
protected:
    // The prefix is made 0755 so that nobody, the user modules run as under root, can read and run
    // the installed files. The paths are quoted for the shell. The result goes into installed_
    // instead of being asserted here, so each test reports a failed install itself.
    static void SetUpTestSuite() {
        prefix_ = new temporary_directory;
        fs::permissions(prefix_->path(), fs::perms(0755));
        const std::string command = std::string("'") + QUOR_CMAKE_COMMAND + "' --install '" + QUOR_BUILD_DIR +
                                    "' --prefix '" + prefix_->path().string() + "' >/dev/null";
        installed_ = std::system(command.c_str()) == 0;
    }
    static void TearDownTestSuite() {
        delete prefix_;
        prefix_ = nullptr;
    }
    // A test skips when Xvfb is missing and fails if the install failed. Otherwise it gets an 800
    // x 600 server that lives as long as the fixture.
    void SetUp() override {
        if (program_on_path("Xvfb").empty()) GTEST_SKIP() << "Xvfb is not installed";
        ASSERT_TRUE(installed_) << "cmake --install failed";
        server_ = std::make_unique<x_test_server>(800, 600);
        ASSERT_TRUE(server_->running());
    }
    static fs::path bin() { return prefix_->path() / "bin"; }

    static temporary_directory* prefix_;
    static bool installed_;
    std::unique_ptr<x_test_server> server_;
};

temporary_directory* InstalledModule::prefix_ = nullptr;
bool InstalledModule::installed_ = false;

class as_user {
public:
    // Commands run as `nobody` when the tests run as root (as CI does), else as the tests' user.
    // A runtime folder of their own keeps the daemon's helpers off any session bus
    // of the user's (they find it there when none is named).
    as_user(const fs::path& home, const fs::path& runtime, const std::string& display) {
        // The child sees only these four variables, with PATH limited to the system folders.
        environment_ = {{"HOME", home.string()},
                        {"XDG_RUNTIME_DIR", runtime.string()},
                        {"DISPLAY", display},
                        {"PATH", "/usr/bin:/bin"}};
        // As root, setpriv switches to nobody's user and group and drops the supplementary groups.
        // Otherwise prefix_ stays empty and commands run directly.
        if (::geteuid() == 0)
            prefix_ = {"--reuid=" + std::to_string(nobody), "--regid=" + std::to_string(nobody), "--clear-groups"};
    }
    std::unique_ptr<module_process> start(const std::vector<std::string>& command, const fs::path& error_file,
                                          const fs::path& folder) const {
        // Without setpriv, the program is looked up on PATH and gets the remaining words as
        // arguments. With setpriv, setpriv gets its own options followed by the whole command.
        if (prefix_.empty())
            return std::make_unique<module_process>(program_on_path(command[0]),
                                                    std::vector<std::string>(command.begin() + 1, command.end()),
                                                    environment_, error_file, folder);
        std::vector<std::string> arguments = prefix_;
        arguments.insert(arguments.end(), command.begin(), command.end());
        return std::make_unique<module_process>(program_on_path("setpriv"), arguments, environment_, error_file,
                                                folder);
    }
    // Runs to its end; its exit code.
    int run(const std::vector<std::string>& command, const fs::path& folder) const {
        // The command's stderr goes to command.stderr in the given folder. A command that has not
        // ended within 10 s, or ended other than by exiting, gives -1.
        const auto process = start(command, folder / "command.stderr", folder);
        const auto end = process->wait_for_end(10s);
        return end && end->exited ? end->code : -1;
    }

private:
    std::map<std::string, std::string> environment_;
    std::vector<std::string> prefix_;
};

TEST_F(InstalledModule, TheXScreenSaverDaemonRunsItAndEndsIt) {
    // Skips rather than fails when the daemon or its command tool is missing; setpriv is needed
    // only when running as root.
    for (const char* tool : {"xscreensaver", "xscreensaver-command"})
        if (program_on_path(tool).empty()) GTEST_SKIP() << tool << " is not installed";
    if (::geteuid() == 0 && program_on_path("setpriv").empty()) GTEST_SKIP() << "setpriv is not installed";

    temporary_directory user;
    const fs::path home = user.path() / "home";
    const fs::path runtime = user.path() / "runtime";
    // owner_all gives the runtime folder mode 0700.
    fs::create_directories(runtime);
    fs::permissions(runtime, fs::perms::owner_all);
    // The module as installed for the daemon: the link in libexec/xscreensaver.
    user.write("home/.xscreensaver",
               "mode: one\nselected: 0\nsplash: False\nlock: False\nfade: False\nunfade: False\n"
               "timeout: 0:30:00\ndpmsEnabled: False\nprograms: " +
                   (prefix_->path() / "libexec" / "xscreensaver" / "quorrings").string() + " --root\n");
    // Cycling every second or two, and no library of the user's own yet.
    user.write("home/.config/quorrings/Quor_Rings_32_Config.ini",
               "[Quor_start]\r\nSTART_AUTO_CYCLING=1\r\nTAGGED_SETTINGS_ONLY=0\r\nMIN_TIME=1\r\nMAX_TIME=2\r\n");
    // As root, every file and folder made here is handed to nobody, so the daemon running as
    // nobody can use the home folder and read the settings.
    if (::geteuid() == 0) {
        ASSERT_EQ(::chown(user.path().c_str(), nobody, nobody), 0);
        for (const auto& entry : fs::recursive_directory_iterator(user.path())) {
            ASSERT_EQ(::chown(entry.path().c_str(), nobody, nobody), 0);
        }
    }
    // Snapshot of the home folder before the daemon runs, compared at the end.
    const auto before = folder_contents(home);

    // Our module's end is ours to see: its parent, the daemon's helper, does not wait for it.
    ASSERT_EQ(::prctl(PR_SET_CHILD_SUBREAPER, 1), 0);
    const as_user nobody_user(home, runtime, server_->display());
    // The daemon's output goes to daemon.log, which is printed when a later wait fails.
    const auto daemon = nobody_user.start({"xscreensaver", "-no-splash", "-verbose"}, user.path() / "daemon.log", home);
    // The daemon counts as ready once xscreensaver-command -time succeeds against it, retried for
    // up to 10 s.
    ASSERT_TRUE(eventually(
        [&] {
            return nobody_user.run({"xscreensaver-command", "-time"}, user.path()) == 0;
        },
        10s))
        << file_text(user.path() / "daemon.log");

    // Starts the saver at once instead of waiting out the 30 minute timeout in the settings.
    ASSERT_EQ(nobody_user.run({"xscreensaver-command", "-activate"}, user.path()), 0);
    // Waits for what it waits for, not for a time: on a busy machine the
    // daemon's helper (which first probes OpenGL) and the module start late.
    std::optional<pid_t> module;
    // Polls for a live process named quorrings anywhere below the daemon, not just among its
    // direct children.
    ASSERT_TRUE(eventually([&] { return (module = descendant_named(daemon->pid(), "quorrings")).has_value(); }, 20s))
        << "the daemon did not start the module\n"
        << file_text(user.path() / "daemon.log");
    // A pixel counts as lit when its low 24 colour bits are nonzero, whatever its top byte.
    const auto screen_lit = [](const screen_pixels& screen) {
        return std::any_of(screen.pixels.begin(), screen.pixels.end(),
                           [](std::uint32_t pixel) { return (pixel & 0xffffffu) != 0; });
    };
    screen_pixels first;
    // The first lit frame is kept in first, so the next check can wait for a different frame,
    // which shows that the picture moves.
    ASSERT_TRUE(eventually([&] { return screen_lit(first = server_->whole_screen()); }, 15s))
        << "nothing on screen\n"
        << file_text(user.path() / "daemon.log");
    EXPECT_TRUE(eventually([&] { return server_->whole_screen() != first; }, 10s)) << "nothing moves on screen";

    // Deactivation must end the module. The loop below polls every 20 ms for up to 4 s.
    ASSERT_EQ(nobody_user.run({"xscreensaver-command", "-deactivate"}, user.path()), 0);
    const auto deactivated = std::chrono::steady_clock::now();
    std::optional<int> wait_status;
    bool ended = false;
    while (!wait_status && std::chrono::steady_clock::now() - deactivated < 4s) {
        int status = 0;
        // A non-blocking waitpid collects the exit status once the module has ended. It can do so
        // because the subreaper flag set above makes this process the module's parent once its own
        // parent has gone.
        if (::waitpid(*module, &status, WNOHANG) == *module) wait_status = status;
        const auto state = status_of(*module);
        // A missing /proc entry and a zombie state both count as ended. The first time either is
        // seen must be less than 2 s after deactivation.
        if (!ended && (!state || state->state == 'Z')) {
            ended = true;
            EXPECT_LT(std::chrono::steady_clock::now() - deactivated, 2s) << "the module ended late";
        }
        std::this_thread::sleep_for(20ms);
    }
    EXPECT_TRUE(ended) << "the module still runs";
    // The status is checked only when waitpid collected it, and it must be a normal exit with code
    // 0.
    if (wait_status) {
        EXPECT_TRUE(WIFEXITED(*wait_status)) << "ended by signal " << WTERMSIG(*wait_status);
        EXPECT_EQ(WEXITSTATUS(*wait_status), 0);
    }
    // Stops the daemon, then reaps any children left to this subreaper so none stay zombies. Only
    // after that is the subreaper flag cleared.
    daemon->terminate();
    daemon->wait_for_end(5s);
    while (::waitpid(-1, nullptr, WNOHANG) > 0) {
    }
    ASSERT_EQ(::prctl(PR_SET_CHILD_SUBREAPER, 0), 0);

    // The daemon's word on the module: ending by itself (its window went
    // first) is "abnormal" to the daemon, but only with status 0.
    const std::string module_pid = "pid " + std::to_string(*module) + " ";
    // Only log lines about this module's pid are checked; the trailing space in the pattern keeps
    // pid 12 from matching pid 123. None of them may mention a signal, a core or a crash.
    for (const std::string& line : lines_of(file_text(user.path() / "daemon.log"))) {
        if (line.find(module_pid) == std::string::npos) continue;
        for (const char* fault : {"signal", "core", "crash"}) EXPECT_EQ(line.find(fault), std::string::npos) << line;
        if (line.find("exited abnormally") != std::string::npos) {
            EXPECT_TRUE(line.ends_with("with status 0")) << line;
        }
    }
    // The user's files of ours as they were, and no library copied: the
    // daemon keeps files of its own in the home folder.
    const auto ours = [](std::map<fs::path, std::string> files) {
        // Keeps only paths that contain quorrings, so files the daemon writes in the home folder
        // do not upset the comparison.
        std::erase_if(files,
                      [](const auto& file) { return file.first.string().find("quorrings") == std::string::npos; });
        return files;
    };
    EXPECT_EQ(ours(folder_contents(home)), ours(before));
    // No per-user copy of the library may appear under the home folder's XDG data path.
    EXPECT_FALSE(fs::exists(home / ".local" / "share" / "quorrings")) << "the shipped library was copied";
    EXPECT_FALSE(fs::exists(home / "core"));
}

TEST_F(InstalledModule, ReadsTheUsersOwnCopyOfTheLibraryFromTheXdgFolder) {
    temporary_directory user;
    // The user's own library goes where XDG_DATA_HOME, set below, points: data/quorrings.
    const fs::path data = user.path() / "data" / "quorrings";
    fs::create_directories(data);
    // A setting added to the shipped library's text, packed by the settings tool.
    const fs::path text = user.path() / "library.txt";
    // The shipped library is unpacked to text with the installed settings tool.
    ASSERT_EQ(std::system(("'" + (bin() / "quorrings-settings").string() + "' unpack '" +
                           (prefix_->path() / "share" / "quorrings" / "Quor_Rings_32_Settings.cmp").string() + "' '" +
                           text.string() + "'")
                              .c_str()),
              0);
    std::string library = file_text(text);
    // The first setting ends at the first "}" plus CRLF, and first_end + 3 keeps those three
    // characters. Replacing the 11 characters of Fire Tunnel gives the copy its own name so it can
    // be asked for.
    const std::size_t first_end = library.find("}\r\n");
    ASSERT_NE(first_end, std::string::npos);
    std::string added = library.substr(0, first_end + 3);
    added.replace(added.find("Fire Tunnel"), 11, "Added by hand");
    // The renamed copy is appended and the text is packed into the user's data folder, so Added by
    // hand exists only in the user's library.
    put_file(text, library + added);
    ASSERT_EQ(std::system(("'" + (bin() / "quorrings-settings").string() + "' pack '" + text.string() + "' '" +
                           (data / "Quor_Rings_32_Settings.cmp").string() + "'")
                              .c_str()),
              0);
    // Snapshot of the whole user folder, library included, to show that the module writes nothing
    // there.
    const auto before = folder_contents(user.path());

    // The module draws into a 320 x 240 window made on the test X server and passed to it by id.
    const xcb_window_t window = server_->make_window(0, 0, 320, 240);
    const std::map<std::string, std::string> environment = {{"HOME", user.path().string()},
                                                            {"DISPLAY", server_->display()},
                                                            {"XDG_DATA_HOME", (user.path() / "data").string()},
                                                            {"XDG_CONFIG_HOME", (user.path() / "config").string()}};
    // The stderr file lies beside the user folder rather than inside it, so it stays out of the
    // folder comparison; it is removed at the end.
    module_process module(bin() / "quorrings", {"--window-id", std::to_string(window), "--setting", "Added by hand"},
                          environment, user.path() / ".." / (user.path().filename().string() + ".stderr"));
    // After 1.5 s the module must still be running. Then terminate must end it with code 0 and
    // nothing on stderr.
    std::this_thread::sleep_for(1500ms);
    ASSERT_TRUE(module.running()) << module.errors();
    module.terminate();
    const auto end = module.wait_for_end(2s);
    ASSERT_TRUE(end);
    EXPECT_EQ(end->code, 0);
    EXPECT_EQ(module.errors(), "");
    EXPECT_EQ(folder_contents(user.path()), before) << "the module wrote into the user's folders";
    // The error_code overload of remove keeps a failed removal from throwing.
    std::error_code ignored;
    fs::remove(user.path() / ".." / (user.path().filename().string() + ".stderr"), ignored);
}

}  // namespace
}  // namespace quor::testing
