#pragma once
// One connection to a Wayland compositor, as the wallpaper and the saver use
// it: the globals they draw with (wl_compositor, wl_shm, the layer shell),
// the outputs with their names, sizes and refresh rates as they come and go,
// and the seat the saver listens to. Nothing here knows what is drawn.

#include <wayland-client.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

struct zwlr_layer_shell_v1;
struct zxdg_output_manager_v1;
struct zxdg_output_v1;

namespace quor {

// The front end cannot run: the text is its one-line message.
class wayland_error : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// One output of the desktop, as the compositor describes it.
struct wayland_output {
    std::uint32_t global = 0;  // the registry's name for it
    wl_output* output = nullptr;
    zxdg_output_v1* xdg_output = nullptr;  // only for its name, where wl_output is older than version 4
    std::string name;                      // "HEADLESS-1", "DP-2"
    int mode_width = 0;                    // device pixels of the current mode
    int mode_height = 0;
    double refresh_rate = 0.0;  // hertz; 0 when not told
    int scale = 1;              // device pixels per surface pixel
    bool described = false;     // the first description is complete
    bool removed = false;       // gone from the desktop
};

class wayland_connection {
public:
    // The compositor WAYLAND_DISPLAY names, with every global read and every
    // output described. wayland_error when there is none to talk to, or it
    // lacks what drawing on the desktop's layers takes.
    static std::unique_ptr<wayland_connection> open();
    ~wayland_connection();
    wayland_connection(const wayland_connection&) = delete;
    wayland_connection& operator=(const wayland_connection&) = delete;

    wl_display* display() const { return display_; }
    wl_compositor* compositor() const { return compositor_; }
    wl_shm* shm() const { return shm_; }
    zwlr_layer_shell_v1* layer_shell() const { return layer_shell_; }
    // Null until the compositor offers one.
    wl_seat* seat() const { return seat_; }
    // WL_SEAT_CAPABILITY_KEYBOARD and _POINTER as the seat last said.
    std::uint32_t seat_capabilities() const { return seat_capabilities_; }
    // Outputs in the order they came, the removed ones too until forget_removed_outputs().
    const std::vector<std::unique_ptr<wayland_output>>& outputs() const { return outputs_; }
    void forget_removed_outputs();
    // The names of the outputs there are, for messages: "HEADLESS-1, HEADLESS-2".
    std::string output_names() const;
    // The seat's capabilities changed since the last call.
    bool take_seat_change();

    // Sends what was asked; false when the compositor is gone.
    bool flush();
    // Waits until the compositor says something, `extra` is readable or
    // `timeout` passes (none: no limit), then handles what it said. False when
    // the connection is lost.
    bool wait(int extra, std::optional<std::chrono::nanoseconds> timeout);
    // Everything asked so far answered; false when the connection is lost.
    bool round_trip();
    // "the Wayland compositor wayland-1", for messages.
    const std::string& description() const { return description_; }

private:
    wayland_connection() = default;
    static void on_global(void* data, wl_registry* registry, std::uint32_t name, const char* interface,
                          std::uint32_t version);
    static void on_global_remove(void* data, wl_registry* registry, std::uint32_t name);
    static void on_seat_capabilities(void* data, wl_seat* seat, std::uint32_t capabilities);
    static void on_seat_name(void* data, wl_seat* seat, const char* name);
    void add_output(std::uint32_t name, std::uint32_t version);
    void describe_by_xdg_output(wayland_output& output);

    wl_display* display_ = nullptr;
    wl_registry* registry_ = nullptr;
    wl_compositor* compositor_ = nullptr;
    wl_shm* shm_ = nullptr;
    zwlr_layer_shell_v1* layer_shell_ = nullptr;
    zxdg_output_manager_v1* xdg_output_manager_ = nullptr;
    wl_seat* seat_ = nullptr;
    std::uint32_t seat_global_ = 0;
    std::uint32_t seat_capabilities_ = 0;
    bool seat_changed_ = false;
    std::vector<std::unique_ptr<wayland_output>> outputs_;
    std::string description_;
};

}  // namespace quor
