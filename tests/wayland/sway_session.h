#pragma once
// A private headless sway for a test, as a desktop user has it: its own
// runtime and home folders, small outputs, XWayland when asked, and the few
// tools the tests ask of it (swaymsg, grim). sway refuses to run as root, so
// when the tests do (as CI does) it runs as `nobody`; the tests' own clients
// connect to it by the absolute path of its socket, with a runtime folder of
// their own.

#include "support/eventually.h"
#include "support/temporary_directory.h"
#include "support/module_process.h"

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace quor::testing {

namespace wayland_testing {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

constexpr uid_t nobody = 65534;

// The program on the PATH, or empty.
inline fs::path program_on_path(const std::string& name) {
    const char* path = std::getenv("PATH");
    std::string folders = path ? path : "/usr/bin:/bin";
    for (std::size_t start = 0; start <= folders.size();) {
        const std::size_t end = std::min(folders.find(':', start), folders.size());
        const fs::path candidate = fs::path(folders.substr(start, end - start)) / name;
        if (::access(candidate.c_str(), X_OK) == 0) return candidate;
        start = end + 1;
    }
    return {};
}

// The first of these programs that is not installed; empty when all are.
inline std::string missing_program(const std::vector<std::string>& names) {
    for (const std::string& name : names)
        if (program_on_path(name).empty()) return name;
    return {};
}

// A screenshot: 0xRRGGBB pixels, row by row.
struct picture {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;

    std::uint32_t at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
    std::size_t count(std::uint32_t colour) const {
        return static_cast<std::size_t>(std::count(pixels.begin(), pixels.end(), colour));
    }
    friend bool operator==(const picture&, const picture&) = default;
};

// A binary PPM (P6, maxval 255), as grim -t ppm writes it.
inline picture read_ppm(const fs::path& path) {
    picture result;
    std::ifstream file(path, std::ios::binary);
    std::string magic;
    int maximum = 0;
    file >> magic >> result.width >> result.height >> maximum;
    file.get();
    if (magic != "P6" || maximum != 255 || result.width <= 0 || result.height <= 0) return {};
    std::vector<unsigned char> bytes(static_cast<std::size_t>(result.width) * result.height * 3);
    file.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!file) return {};
    result.pixels.resize(bytes.size() / 3);
    for (std::size_t i = 0; i < result.pixels.size(); ++i)
        result.pixels[i] = std::uint32_t(bytes[3 * i]) << 16 | std::uint32_t(bytes[3 * i + 1]) << 8 | bytes[3 * i + 2];
    return result;
}

struct sway_options {
    bool xwayland = false;
    std::string background = "#336699";  // swaybg's colour on the background layer
    // Nested: its outputs are windows on the sway whose socket this is, and
    // closing one removes that output.
    fs::path inside;
};

class sway_session {
public:
    explicit sway_session(const sway_options& options = {}) {
        fs::permissions(folder_.path(), fs::perms(0755));
        for (const char* name : {"sway-run", "sway-home", "client-run", "client-home"}) {
            fs::create_directories(folder_.path() / name);
            fs::permissions(folder_.path() / name, fs::perms::owner_all);
        }
        const fs::path ready = folder_.path() / "sway-home" / "ready";
        // The exec runs once sway serves clients; XWayland's display is read from it.
        std::string config = options.inside.empty() ? "output * mode 640x360\n" : "";
        config += "output * bg " + options.background + " solid_color\ndefault_border none\n";
        config += options.xwayland ? "xwayland enable\n" : "xwayland disable\n";
        config += "exec sh -c 'printf %s \"$DISPLAY\" > " + ready.string() + ".new;" +
                  (options.xwayland ? " xhost +si:localuser:root >/dev/null;" : "") + " mv " + ready.string() +
                  ".new " + ready.string() + "'\n";
        folder_.write("sway.config", config);
        fs::permissions(folder_.path() / "sway.config", fs::perms(0644));
        if (::geteuid() == 0)
            for (const char* name : {"sway-run", "sway-home"})
                if (::chown((folder_.path() / name).c_str(), nobody, nobody) != 0) return;

        std::map<std::string, std::string> environment = {
            {"HOME", (folder_.path() / "sway-home").string()},
            {"XDG_RUNTIME_DIR", (folder_.path() / "sway-run").string()},
            {"WLR_BACKENDS", options.inside.empty() ? "headless" : "wayland"},
            {"WLR_LIBINPUT_NO_DEVICES", "1"},
            {"WLR_RENDERER", "pixman"},
            {"PATH", "/usr/bin:/bin"}};
        if (!options.inside.empty()) environment["WAYLAND_DISPLAY"] = options.inside.string();
        fs::path program = program_on_path("sway");
        std::vector<std::string> arguments{"-c", (folder_.path() / "sway.config").string()};
        if (::geteuid() == 0) {
            arguments.insert(arguments.begin(),
                             {"--reuid=" + std::to_string(nobody), "--regid=" + std::to_string(nobody),
                              "--clear-groups", program.string()});
            program = program_on_path("setpriv");
        }
        sway_ = std::make_unique<module_process>(program, arguments, environment, folder_.path() / "sway.log",
                                                 folder_.path() / "sway-home");
        eventually([&] { return fs::exists(ready) || !sway_->running(); }, 15s);
        if (!fs::exists(ready)) return;
        x_display_ = file_text(ready);
        for (const auto& entry : fs::directory_iterator(folder_.path() / "sway-run")) {
            const std::string name = entry.path().filename().string();
            if (name.starts_with("wayland-") && !name.ends_with(".lock")) socket_ = entry.path();
            if (name.starts_with("sway-ipc.")) ipc_socket_ = entry.path();
        }
    }
    ~sway_session() {
        if (sway_) {
            sway_->terminate();
            sway_->wait_for_end(5s);
        }
    }
    sway_session(const sway_session&) = delete;
    sway_session& operator=(const sway_session&) = delete;

    bool running() const { return !socket_.empty() && !ipc_socket_.empty() && sway_ && sway_->running(); }
    std::string log() const { return file_text(folder_.path() / "sway.log"); }
    const fs::path& folder() const { return folder_.path(); }
    // XWayland's DISPLAY, with sway_options::xwayland.
    const std::string& x_display() const { return x_display_; }

    // Its Wayland socket, for a nested sway.
    const fs::path& socket() const { return socket_; }

    // What a client of this sway runs with (the tests' own user).
    std::map<std::string, std::string> client_environment() const {
        return {{"WAYLAND_DISPLAY", socket_.string()},
                {"XDG_RUNTIME_DIR", (folder_.path() / "client-run").string()},
                {"HOME", (folder_.path() / "client-home").string()},
                {"PATH", "/usr/bin:/bin"}};
    }

    // Runs a tool as a client to its end, within `limit`; its exit code, -1 when it did not end.
    int run(const std::string& tool, const std::vector<std::string>& arguments,
            std::chrono::milliseconds limit = 10s) const {
        auto environment = client_environment();
        environment["SWAYSOCK"] = ipc_socket_.string();
        module_process process(program_on_path(tool), arguments, environment, folder_.path() / (tool + ".stderr"));
        const auto end = process.wait_for_end(limit);
        return end && end->exited ? end->code : -1;
    }
    int swaymsg(const std::vector<std::string>& arguments) const { return run("swaymsg", arguments); }
    // The output's picture now; empty when grim failed.
    picture screenshot(const std::string& output = "HEADLESS-1") const {
        const fs::path file = folder_.path() / "shot.ppm";
        std::error_code ignored;
        fs::remove(file, ignored);
        if (run("grim", {"-t", "ppm", "-o", output, file.string()}) != 0) return {};
        return read_ppm(file);
    }

private:
    temporary_directory folder_;
    std::unique_ptr<module_process> sway_;
    fs::path socket_;
    fs::path ipc_socket_;
    std::string x_display_;
};

}  // namespace wayland_testing

}  // namespace quor::testing
