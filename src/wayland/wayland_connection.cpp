/*
 * Connects to the compositor the environment names and binds the globals the layer pictures need.
 * It keeps a list of outputs with their mode, scale and name, and one seat with its capabilities.
 * open makes the first round trips and refuses a compositor that lacks the compositor, shm or
 * layer-shell globals. After that, registry events mark outputs as removed and flag seat changes,
 * which callers collect through forget_removed_outputs and take_seat_change. wait is the event
 * loop: it blocks on the display socket and one extra descriptor, then dispatches what arrived.
 */
#include "wayland/wayland_connection.h"

#include "wayland/layer_shell_protocol.h"
#include "xdg-output-unstable-v1-client-protocol.h"

#include <poll.h>

#include <algorithm>
#include <cerrno>
#include <cstdarg>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <utility>

namespace quor {

namespace {

// damage_buffer, the one damage a buffer of device pixels needs, came with version 4.
constexpr std::uint32_t compositor_version = 4;
// Each constant is the highest version asked for; on_global binds the lower of it and what the
// compositor offers.
constexpr std::uint32_t shm_version = 1;
constexpr std::uint32_t layer_shell_version = 1;
constexpr std::uint32_t output_version = 4;  // its name event; sway 1.7 offers 3 and xdg-output
constexpr std::uint32_t xdg_output_version = 3;
constexpr std::uint32_t seat_version = 5;

// libwayland writes its own complaints to standard error; ours are one line, and enough.
void silent_log(const char*, va_list) {}

// The pointer is nulled after destruction, so a second call on the same field does nothing.
template <typename Proxy>
void destroy_if(Proxy*& proxy, void (*destroy)(Proxy*)) {
    if (proxy) destroy(proxy);
    proxy = nullptr;
}

wayland_output& output_of(void* data) { return *static_cast<wayland_output*>(data); }

// Each output's listener data is its wayland_output, held in outputs_ through unique_ptr, so its
// address stays put while the vector grows.
const wl_output_listener output_listener = {
    // geometry, mode, done, scale, name, description
    [](void*, wl_output*, std::int32_t, std::int32_t, std::int32_t, std::int32_t, std::int32_t, const char*,
       const char*, std::int32_t) {},
    [](void* data, wl_output*, std::uint32_t flags, std::int32_t width, std::int32_t height, std::int32_t refresh) {
        // Only the current mode is kept. A refresh of 60000 becomes 60.0, and 0 or less gives 0.0
        // for unknown.
        if (!(flags & WL_OUTPUT_MODE_CURRENT)) return;
        wayland_output& output = output_of(data);
        output.mode_width = width;
        output.mode_height = height;
        output.refresh_rate = refresh > 0 ? refresh / 1000.0 : 0.0;  // told in millihertz
    },
    [](void* data, wl_output*) { output_of(data).described = true; },
    [](void* data, wl_output*, std::int32_t factor) { output_of(data).scale = std::max(1, factor); },
    [](void* data, wl_output*, const char* name) { output_of(data).name = name; },
    [](void*, wl_output*, const char*) {},
};

// Used only for outputs whose wl_output is too old to send its own name; only the name is kept.
const zxdg_output_v1_listener xdg_output_listener = {
    // logical_position, logical_size, done, name, description
    [](void*, zxdg_output_v1*, std::int32_t, std::int32_t) {},
    [](void*, zxdg_output_v1*, std::int32_t, std::int32_t) {},
    [](void*, zxdg_output_v1*) {},
    [](void* data, zxdg_output_v1*, const char* name) { output_of(data).name = name; },
    [](void*, zxdg_output_v1*, const char*) {},
};

}  // namespace

void wayland_connection::on_global(void* data, wl_registry* registry, std::uint32_t name, const char* interface,
                                   std::uint32_t version) {
    auto& self = *static_cast<wayland_connection*>(data);
    const auto bind = [&](const wl_interface& kind, std::uint32_t wanted) {
        return wl_registry_bind(registry, name, &kind, std::min(version, wanted));
    };
    // An older compositor global is skipped and compositor_ stays null, which open then reports.
    if (std::strcmp(interface, wl_compositor_interface.name) == 0 && version >= compositor_version) {
        self.compositor_ = static_cast<wl_compositor*>(bind(wl_compositor_interface, compositor_version));
    } else if (std::strcmp(interface, wl_shm_interface.name) == 0) {
        self.shm_ = static_cast<wl_shm*>(bind(wl_shm_interface, shm_version));
    } else if (std::strcmp(interface, zwlr_layer_shell_v1_interface.name) == 0) {
        self.layer_shell_ = static_cast<zwlr_layer_shell_v1*>(bind(zwlr_layer_shell_v1_interface, layer_shell_version));
    } else if (std::strcmp(interface, zxdg_output_manager_v1_interface.name) == 0 && version >= 2) {
        self.xdg_output_manager_ =
            static_cast<zxdg_output_manager_v1*>(bind(zxdg_output_manager_v1_interface, xdg_output_version));
        // Outputs announced before the manager get their xdg-output now.
        for (const auto& output : self.outputs_) self.describe_by_xdg_output(*output);
    } else if (std::strcmp(interface, wl_output_interface.name) == 0) {
        self.add_output(name, version);
    } else if (std::strcmp(interface, wl_seat_interface.name) == 0 && !self.seat_) {
        // One seat is enough to notice someone.
        self.seat_ = static_cast<wl_seat*>(bind(wl_seat_interface, seat_version));
        // The seat's global name is kept so its removal can be noticed.
        self.seat_global_ = name;
        static const wl_seat_listener seat_listener = {&wayland_connection::on_seat_capabilities,
                                                       &wayland_connection::on_seat_name};
        wl_seat_add_listener(self.seat_, &seat_listener, &self);
    }
}

// Removed outputs are only marked: the wayland_output stays alive, so references to it stay valid
// until forget_removed_outputs erases it.
void wayland_connection::on_global_remove(void* data, wl_registry*, std::uint32_t name) {
    auto& self = *static_cast<wayland_connection*>(data);
    for (const auto& output : self.outputs_)
        if (output->global == name) output->removed = true;
    // The seat is dropped at once and its capabilities cleared; take_seat_change then reports it,
    // and follow_seat, seeing no seat, releases its devices.
    if (self.seat_ && name == self.seat_global_) {
        if (wl_seat_get_version(self.seat_) >= WL_SEAT_RELEASE_SINCE_VERSION)
            wl_seat_release(self.seat_);
        else
            wl_seat_destroy(self.seat_);
        self.seat_ = nullptr;
        self.seat_capabilities_ = 0;
        self.seat_changed_ = true;
    }
}

void wayland_connection::on_seat_capabilities(void* data, wl_seat*, std::uint32_t capabilities) {
    auto& self = *static_cast<wayland_connection*>(data);
    // The whole capability set is replaced, so a device that appears or goes both show as a
    // change.
    self.seat_capabilities_ = capabilities;
    self.seat_changed_ = true;
}

void wayland_connection::on_seat_name(void*, wl_seat*, const char*) {}

void wayland_connection::add_output(std::uint32_t name, std::uint32_t version) {
    auto output = std::make_unique<wayland_output>();
    output->global = name;
    output->output = static_cast<wl_output*>(
        wl_registry_bind(registry_, name, &wl_output_interface, std::min(version, output_version)));
    wl_output_add_listener(output->output, &output_listener, output.get());
    // Before the xdg-output manager is known this does nothing; on_global catches up when the
    // manager arrives.
    describe_by_xdg_output(*output);
    outputs_.push_back(std::move(output));
}

void wayland_connection::describe_by_xdg_output(wayland_output& output) {
    if (output.xdg_output || !xdg_output_manager_ ||
        wl_output_get_version(output.output) >= WL_OUTPUT_NAME_SINCE_VERSION)
        return;
    output.xdg_output = zxdg_output_manager_v1_get_xdg_output(xdg_output_manager_, output.output);
    zxdg_output_v1_add_listener(output.xdg_output, &xdg_output_listener, &output);
}

std::unique_ptr<wayland_connection> wayland_connection::open() {
    // Installed before connecting, so not even a failed connection prints anything from
    // libwayland.
    wl_log_set_handler_client(silent_log);
    const char* named = std::getenv("WAYLAND_DISPLAY");
    // Without a name libwayland would try wayland-0, which may be another session's.
    if ((!named || !*named) && !std::getenv("WAYLAND_SOCKET"))
        throw wayland_error("No Wayland compositor: WAYLAND_DISPLAY is not set");
    std::unique_ptr<wayland_connection> connection(new wayland_connection);
    // The description names the display for error messages, or the socket when only WAYLAND_SOCKET
    // is set.
    connection->description_ = std::string("the Wayland compositor ") + (named && *named ? named : "of WAYLAND_SOCKET");
    // A null name lets libwayland take WAYLAND_SOCKET or WAYLAND_DISPLAY from the environment.
    connection->display_ = wl_display_connect(nullptr);
    if (!connection->display_)
        throw wayland_error("Cannot connect to " + connection->description_ + ": " + std::strerror(errno));
    connection->registry_ = wl_display_get_registry(connection->display_);
    static const wl_registry_listener listener = {&wayland_connection::on_global,
                                                  &wayland_connection::on_global_remove};
    wl_registry_add_listener(connection->registry_, &listener, connection.get());
    // The globals; then the outputs' descriptions; then their xdg-output names.
    for (int turn = 0; turn < 3; ++turn)
        if (!connection->round_trip()) throw wayland_error("Lost the connection to " + connection->description_);
    if (!connection->compositor_)
        throw wayland_error("The Wayland compositor offers no wl_compositor of version 4 or later");
    if (!connection->shm_) throw wayland_error("The Wayland compositor offers no shared memory buffers (wl_shm)");
    if (!connection->layer_shell_)
        throw wayland_error(
            "The Wayland compositor offers no layer shell (zwlr_layer_shell_v1), which --wallpaper and "
            "--saver draw on: sway, KDE Plasma and other wlroots compositors have it, GNOME has not");
    return connection;
}

wayland_connection::~wayland_connection() {
    // When wl_display_connect failed in open, the unique_ptr still runs this with display_ null.
    if (!display_) return;
    for (const auto& output : outputs_) {
        destroy_if(output->xdg_output, zxdg_output_v1_destroy);
        if (output->output) wl_output_destroy(output->output);
    }
    destroy_if(seat_, wl_seat_destroy);
    destroy_if(xdg_output_manager_, zxdg_output_manager_v1_destroy);
    destroy_if(layer_shell_, zwlr_layer_shell_v1_destroy);
    destroy_if(shm_, wl_shm_destroy);
    destroy_if(compositor_, wl_compositor_destroy);
    destroy_if(registry_, wl_registry_destroy);
    // Flushing sends the destroy requests queued above before the socket closes.
    wl_display_flush(display_);
    wl_display_disconnect(display_);
}

void wayland_connection::forget_removed_outputs() {
    // Erasing frees the wayland_output, so any reference held to a removed one must be dropped
    // before this call.
    std::erase_if(outputs_, [](const std::unique_ptr<wayland_output>& output) {
        if (!output->removed) return false;
        destroy_if(output->xdg_output, zxdg_output_v1_destroy);
        if (wl_output_get_version(output->output) >= WL_OUTPUT_RELEASE_SINCE_VERSION)
            wl_output_release(output->output);
        else
            wl_output_destroy(output->output);
        return true;
    });
}

std::string wayland_connection::output_names() const {
    std::string names;
    for (const auto& output : outputs_)
        if (!output->removed) names += (names.empty() ? "" : ", ") + output->name;
    return names.empty() ? "none" : names;
}

// Each change is reported once: the flag is cleared as it is read.
bool wayland_connection::take_seat_change() { return std::exchange(seat_changed_, false); }

bool wayland_connection::flush() {
    // A full socket is written once the compositor has read: wait() polls for that too.
    return wl_display_flush(display_) >= 0 || errno == EAGAIN;
}

// Blocks until the compositor has handled all that was sent, dispatching events meanwhile; false
// on a broken connection.
bool wayland_connection::round_trip() { return wl_display_roundtrip(display_) >= 0; }

bool wayland_connection::wait(int extra, std::optional<std::chrono::nanoseconds> timeout) {
    // prepare_read fails while events are already queued. Those are dispatched first, or ppoll
    // could sleep with work waiting.
    while (wl_display_prepare_read(display_) != 0)
        if (wl_display_dispatch_pending(display_) < 0) return false;
    // A socket too full to flush also gets POLLOUT, so the poll wakes once it can be written.
    const bool unsent = wl_display_flush(display_) < 0 && errno == EAGAIN;
    pollfd watched[] = {{wl_display_get_fd(display_), static_cast<short>(POLLIN | (unsent ? POLLOUT : 0)), 0},
                        {extra, POLLIN, 0}};
    timespec limit{};
    if (timeout) {
        // A negative timeout polls without waiting; 1.5 s becomes {1, 500000000}.
        const auto nanoseconds = std::max<std::int64_t>(0, timeout->count());
        limit = {static_cast<time_t>(nanoseconds / 1000000000), static_cast<long>(nanoseconds % 1000000000)};
    }
    // A negative extra is left out, and no timeout blocks until something arrives.
    const int ready = ppoll(watched, extra >= 0 ? 2 : 1, timeout ? &limit : nullptr, nullptr);
    // Only a ready display socket leads to a read. A wake by the extra descriptor, a timeout or a
    // signal cancels the prepared read instead, and every prepare_read must end in one or the
    // other.
    if (ready > 0 && (watched[0].revents & (POLLIN | POLLERR | POLLHUP))) {
        if (wl_display_read_events(display_) < 0) return false;
    } else {
        wl_display_cancel_read(display_);
    }
    // Dispatches what read_events queued, as well as events queued by other reads in the meantime.
    return wl_display_dispatch_pending(display_) >= 0;
}

}  // namespace quor
