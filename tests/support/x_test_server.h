/*
 * Forks Xvfb with -displayfd so that it picks a free display number itself and writes it down a
 * pipe. The constructor reads that number, connects with xcb and keeps the first screen. running()
 * is true only when every step worked, and root, width, height, make_window and pixels all need
 * it. Window changes end with a round trip, so a pixel read that follows sees them. The destructor
 * disconnects and then stops the server with SIGTERM.
 */
#pragma once
// A private X server (Xvfb) for a test, with the little the tests ask of it:
// windows of their own, and the pixels on screen.

#include <xcb/xcb.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace quor::testing {

// The program on the PATH, or empty.
inline std::filesystem::path program_on_path(const std::string& name) {
    const char* path = std::getenv("PATH");
    // With no PATH set, the two usual system folders are searched.
    std::string folders = path ? path : "/usr/bin:/bin";
    // The bound is <= so that a PATH ending in ':' still tries its empty last entry. An empty
    // entry leaves the bare name, which is checked against the working directory: "/a::/b" tries
    // /a/name, then name, then /b/name.
    for (std::size_t start = 0; start <= folders.size();) {
        const std::size_t end = std::min(folders.find(':', start), folders.size());
        const std::filesystem::path candidate = std::filesystem::path(folders.substr(start, end - start)) / name;
        if (::access(candidate.c_str(), X_OK) == 0) return candidate;
        start = end + 1;
    }
    return {};
}

// A rectangle of 0xRRGGBB pixels, row by row.
struct screen_pixels {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;

    // Only the low 24 bits are returned, so a pixel reads as 0xRRGGBB whatever its top byte holds.
    std::uint32_t at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x] & 0xffffffu; }
    friend bool operator==(const screen_pixels&, const screen_pixels&) = default;
};

// A display that no server answers, named by its socket's path: a socket in
// `folder` that nobody listens on. A display number picked as unlikely could
// be another server's on a busy machine; this one is the test's alone.
inline std::string display_without_server(const std::filesystem::path& folder) {
    const std::filesystem::path path = folder / "X-gone";
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // The address was zeroed and at most size-1 bytes are copied, so sun_path stays
    // NUL-terminated; a longer path is cut.
    std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
    // bind puts the socket file at the path, and close follows without listen, so a connection
    // there is refused. A failed bind is ignored: nothing listens there either way.
    const int socket = ::socket(AF_UNIX, SOCK_STREAM, 0);
    if (socket >= 0) {
        (void)::bind(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address);
        ::close(socket);
    }
    return path.string();
}

class x_test_server {
public:
    // Xvfb of this size, open to every local user; check running() after.
    x_test_server(int width, int height) {
        int display_pipe[2];
        // On failure server_ stays -1 and running() is false.
        if (::pipe(display_pipe) != 0) return;
        server_ = ::fork();
        if (server_ == 0) {
            ::close(display_pipe[0]);
            // Xvfb writes the display number and a line feed to this descriptor.
            const std::string fd = std::to_string(display_pipe[1]);
            const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
            const int null = ::open("/dev/null", O_WRONLY);
            ::dup2(null, 1);
            ::dup2(null, 2);
            ::execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", screen.c_str(), "-nolisten", "tcp",
                     "-ac", "-br", static_cast<char*>(nullptr));
            ::_exit(127);
        }
        ::close(display_pipe[1]);
        std::string number;
        char c = 0;
        // Each byte is waited for up to 10 seconds. Reading stops at the line feed, a timeout, end
        // of file (Xvfb gone) or an error, and the last three can leave number empty.
        pollfd ready{display_pipe[0], POLLIN, 0};
        while (::poll(&ready, 1, 10000) > 0 && ::read(display_pipe[0], &c, 1) == 1 && c != '\n') number += c;
        ::close(display_pipe[0]);
        // Leaving here keeps screen_ null, but the destructor still stops the child.
        if (number.empty()) return;
        display_ = ":" + number;
        connection_ = xcb_connect(display_.c_str(), nullptr);
        // xcb_connect returns an object even when it fails, so connection_ is set and is freed in
        // the destructor.
        if (xcb_connection_has_error(connection_)) return;
        screen_ = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data;
    }
    ~x_test_server() {
        if (connection_) xcb_disconnect(connection_);
        if (server_ > 0) {
            ::kill(server_, SIGTERM);
            ::waitpid(server_, nullptr, 0);
        }
    }
    x_test_server(const x_test_server&) = delete;
    x_test_server& operator=(const x_test_server&) = delete;

    bool running() const { return screen_ != nullptr; }
    const std::string& display() const { return display_; }
    xcb_connection_t* connection() const { return connection_; }
    xcb_window_t root() const { return screen_->root; }

    // A black window at (x, y), shown.
    xcb_window_t make_window(int x, int y, int width, int height) {
        const xcb_window_t window = xcb_generate_id(connection_);
        // The values follow the mask's bit order: back pixel first, then override-redirect set to
        // 1, which keeps a window manager from moving or decorating the window.
        const std::uint32_t values[] = {screen_->black_pixel, 1};
        xcb_create_window(connection_, XCB_COPY_FROM_PARENT, window, screen_->root, static_cast<std::int16_t>(x),
                          static_cast<std::int16_t>(y), static_cast<std::uint16_t>(width),
                          static_cast<std::uint16_t>(height), 0, XCB_WINDOW_CLASS_INPUT_OUTPUT, screen_->root_visual,
                          XCB_CW_BACK_PIXEL | XCB_CW_OVERRIDE_REDIRECT, values);
        xcb_map_window(connection_, window);
        sync();
        return window;
    }
    void resize(xcb_window_t window, int width, int height) {
        const std::uint32_t size[] = {static_cast<std::uint32_t>(width), static_cast<std::uint32_t>(height)};
        xcb_configure_window(connection_, window, XCB_CONFIG_WINDOW_WIDTH | XCB_CONFIG_WINDOW_HEIGHT, size);
        sync();
    }
    void destroy(xcb_window_t window) {
        xcb_destroy_window(connection_, window);
        sync();
    }

    // What the screen shows in the rectangle.
    screen_pixels pixels(int x, int y, int width, int height) const {
        screen_pixels result{width, height, {}};
        const auto reply = std::unique_ptr<xcb_get_image_reply_t, decltype(&std::free)>(
            xcb_get_image_reply(
                connection_,
                xcb_get_image(connection_, XCB_IMAGE_FORMAT_Z_PIXMAP, screen_->root, static_cast<std::int16_t>(x),
                              static_cast<std::int16_t>(y), static_cast<std::uint16_t>(width),
                              static_cast<std::uint16_t>(height), ~0u),
                nullptr),
            &std::free);
        // On an error, width and height are set but pixels is left empty.
        if (!reply) return result;
        // The image data is read as one 32-bit word per pixel, width * height words.
        const auto* data = reinterpret_cast<const std::uint32_t*>(xcb_get_image_data(reply.get()));
        result.pixels.assign(data, data + static_cast<std::size_t>(width) * height);
        return result;
    }
    screen_pixels whole_screen() const { return pixels(0, 0, screen_->width_in_pixels, screen_->height_in_pixels); }
    int width() const { return screen_->width_in_pixels; }
    int height() const { return screen_->height_in_pixels; }

private:
    // The server answers requests in order, so this reply arrives only after every earlier request
    // was handled. The reply itself is thrown away.
    void sync() { std::free(xcb_get_input_focus_reply(connection_, xcb_get_input_focus(connection_), nullptr)); }

    pid_t server_ = -1;
    std::string display_;
    xcb_connection_t* connection_ = nullptr;
    const xcb_screen_t* screen_ = nullptr;
};

}  // namespace quor::testing
