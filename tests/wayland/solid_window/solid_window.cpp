// A window of one colour for the Wayland tests: an xdg-shell toplevel that
// fills whatever size the compositor gives it, full screen when asked, until
// it is ended. Usage: solid_window RRGGBB [fullscreen]

#include "xdg-shell-client-protocol.h"

#include <sys/mman.h>
#include <unistd.h>
#include <wayland-client.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// State shared by every listener through its user-data pointer; width and height start at 320x240
// and keep that size until a configure brings a non-zero size.
struct window {
    wl_compositor* compositor = nullptr;
    wl_shm* shm = nullptr;
    xdg_wm_base* shell = nullptr;
    wl_surface* surface = nullptr;
    xdg_toplevel* toplevel = nullptr;
    std::uint32_t colour = 0;
    int width = 320;
    int height = 240;
};

// Makes a new shared-memory buffer for each configure, sized to the current width and height: at
// 320x240 the stride is 1280 and the size 307200 bytes, so 76800 pixels get the colour.
void fill(window& self) {
    const int stride = self.width * 4;
    const std::size_t size = static_cast<std::size_t>(stride) * self.height;
    const int file = memfd_create("solid-window", MFD_CLOEXEC);
    if (file < 0 || ftruncate(file, static_cast<off_t>(size)) != 0) std::exit(1);
    void* memory = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_SHARED, file, 0);
    if (memory == MAP_FAILED) std::exit(1);
    std::fill_n(static_cast<std::uint32_t*>(memory), size / 4, 0xff000000u | self.colour);
    // The pixels stay in the memfd after unmapping; the compositor reads them through the file
    // descriptor passed to the pool.
    munmap(memory, size);
    wl_shm_pool* pool = wl_shm_create_pool(self.shm, file, static_cast<std::int32_t>(size));
    wl_buffer* buffer = wl_shm_pool_create_buffer(pool, 0, self.width, self.height, stride, WL_SHM_FORMAT_XRGB8888);
    // Destroying the pool and closing the descriptor right away is allowed, because a buffer made
    // from a pool keeps that memory alive until the buffer itself is gone.
    wl_shm_pool_destroy(pool);
    close(file);
    // Each buffer is destroyed when the compositor releases it, so the buffers from earlier
    // configures do not pile up.
    static const wl_buffer_listener released = {[](void*, wl_buffer* each) { wl_buffer_destroy(each); }};
    wl_buffer_add_listener(buffer, &released, nullptr);
    wl_surface_attach(self.surface, buffer, 0, 0);
    wl_surface_damage_buffer(self.surface, 0, 0, self.width, self.height);
    wl_surface_commit(self.surface);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: solid_window RRGGBB [fullscreen]\n");
        return 2;
    }
    window self;
    // The first argument is read as hex, so "ff0000" gives 0xff0000; text that is not hex gives 0,
    // which is black.
    self.colour = static_cast<std::uint32_t>(std::strtoul(argv[1], nullptr, 16));
    wl_display* display = wl_display_connect(nullptr);
    if (!display) return 1;
    wl_registry* registry = wl_display_get_registry(display);
    // Binds wl_compositor at version 4 because wl_surface_damage_buffer, used in fill, needs that
    // version.
    static const wl_registry_listener globals = {
        [](void* data, wl_registry* registry, std::uint32_t name, const char* interface, std::uint32_t) {
            auto& self = *static_cast<window*>(data);
            if (std::strcmp(interface, wl_compositor_interface.name) == 0)
                self.compositor =
                    static_cast<wl_compositor*>(wl_registry_bind(registry, name, &wl_compositor_interface, 4));
            else if (std::strcmp(interface, wl_shm_interface.name) == 0)
                self.shm = static_cast<wl_shm*>(wl_registry_bind(registry, name, &wl_shm_interface, 1));
            else if (std::strcmp(interface, xdg_wm_base_interface.name) == 0)
                self.shell = static_cast<xdg_wm_base*>(wl_registry_bind(registry, name, &xdg_wm_base_interface, 1));
        },
        [](void*, wl_registry*, std::uint32_t) {},
    };
    wl_registry_add_listener(registry, &globals, &self);
    // The roundtrip waits until every global has been announced, so the check below sees all three
    // bindings.
    wl_display_roundtrip(display);
    if (!self.compositor || !self.shm || !self.shell) return 1;
    // Answers the compositor's pings; without a pong the compositor may treat the window as
    // unresponsive.
    static const xdg_wm_base_listener pings = {
        [](void*, xdg_wm_base* shell, std::uint32_t serial) { xdg_wm_base_pong(shell, serial); }};
    xdg_wm_base_add_listener(self.shell, &pings, nullptr);

    self.surface = wl_compositor_create_surface(self.compositor);
    xdg_surface* surface = xdg_wm_base_get_xdg_surface(self.shell, self.surface);
    // The toplevel's configure comes before this one in the same sequence, so fill already sees
    // the new size.
    static const xdg_surface_listener configured = {[](void* data, xdg_surface* each, std::uint32_t serial) {
        xdg_surface_ack_configure(each, serial);
        fill(*static_cast<window*>(data));
    }};
    xdg_surface_add_listener(surface, &configured, &self);
    self.toplevel = xdg_surface_get_toplevel(surface);
    static const xdg_toplevel_listener sizes = {
        [](void* data, xdg_toplevel*, std::int32_t width, std::int32_t height, wl_array*) {
            auto& self = *static_cast<window*>(data);
            // A zero width or height leaves the size to the client, so the last size is kept.
            if (width > 0 && height > 0) {
                self.width = width;
                self.height = height;
            }
        },
        [](void*, xdg_toplevel*) { std::exit(0); },
        [](void*, xdg_toplevel*, std::int32_t, std::int32_t) {},
        [](void*, xdg_toplevel*, wl_array*) {},
    };
    xdg_toplevel_add_listener(self.toplevel, &sizes, &self);
    xdg_toplevel_set_title(self.toplevel, "solid window");
    if (argc > 2 && std::string(argv[2]) == "fullscreen") xdg_toplevel_set_fullscreen(self.toplevel, nullptr);
    // This first commit has no buffer and asks for the first configure; attaching a buffer before
    // that configure is a protocol error.
    wl_surface_commit(self.surface);
    // Events are dispatched until the connection fails or a close request exits.
    while (wl_display_dispatch(display) >= 0) {
    }
    return 0;
}
