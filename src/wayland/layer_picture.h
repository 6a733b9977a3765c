#pragma once
// A picture on a layer of one output: a layer surface covering the output,
// the wallpaper's below the windows without any input, the saver's above
// everything with the keyboard to itself. Pictures go to the compositor in
// two shared-memory buffers, each sized once per size of the output: while
// the compositor still reads one, the next picture goes into the other. Each
// buffer is brought up to date by converting only what may look different
// since it was last written, and the compositor is told only the area that
// differs from the picture it shows. At most one picture is on its way: the
// next waits for the compositor's word that it wants a new one.

#include "render/index_buffer.h"
#include "render/presentation.h"
#include "wayland/wayland_connection.h"

#include <array>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <utility>

struct zwlr_layer_surface_v1;

namespace quor {

enum class layer_role {
    wallpaper,  // the bottom layer (the background layer is the desktop's own background's), no input
    saver,      // the overlay layer, over full-screen windows, with the keyboard
};

class layer_picture {
public:
    // Asks for the layer surface on `output`; the compositor's configure gives its size.
    layer_picture(const wayland_connection& connection, const wayland_output& output, layer_role role);
    ~layer_picture();
    layer_picture(const layer_picture&) = delete;
    layer_picture& operator=(const layer_picture&) = delete;

    // The compositor gave the surface a size, or the output a new scale,
    // since the last call: the new size in device pixels.
    std::optional<std::pair<int, int>> take_new_size();
    // The compositor took the surface away (its output went).
    bool closed() const { return closed_; }
    // A picture may go now: the surface has its size, no picture is on its
    // way and a buffer is free.
    bool can_show() const;
    // A picture went and the compositor has not yet asked for the next one.
    bool waiting_for_compositor() const { return frame_callback_ != nullptr; }
    std::chrono::steady_clock::time_point shown_at() const { return shown_at_; }
    // Sends the picture: `drawn` is the area written since the last call.
    // Only when can_show(); otherwise nothing goes, and what was drawn is kept
    // for the next. wayland_error when no buffer can be made.
    void show(const index_image& source, const colour_table& colours, const pixel_area& drawn);

    wl_surface* surface() const { return surface_; }

private:
    struct buffer {
        wl_buffer* handle = nullptr;
        std::uint32_t* pixels = nullptr;
        bool busy = false;             // the compositor may read it
        palette_presenter presenter;   // what it holds
        pixel_area not_yet_written;    // drawn since it was last written
        colour_table colours{};        // the colours it was last written with
        std::uint64_t last_shown = 0;  // the count of pictures at its last
    };
    static void on_configure(void* data, zwlr_layer_surface_v1* layer, std::uint32_t serial, std::uint32_t width,
                             std::uint32_t height);
    static void on_closed(void* data, zwlr_layer_surface_v1* layer);
    static void on_frame_done(void* data, wl_callback* callback, std::uint32_t time);
    static void on_release(void* data, wl_buffer* buffer);
    void note_size();
    void make_buffers(int width, int height);
    void release_buffers();
    buffer* free_buffer();

    const wayland_connection& connection_;
    const wayland_output& output_;
    wl_surface* surface_ = nullptr;
    zwlr_layer_surface_v1* layer_ = nullptr;
    wl_callback* frame_callback_ = nullptr;
    int surface_width_ = 0;  // surface pixels, as configured
    int surface_height_ = 0;
    int scale_ = 1;
    std::pair<int, int> size_{0, 0};  // device pixels of the pictures the surface is to get
    bool size_changed_ = false;
    bool closed_ = false;

    // Both buffers in one shared-memory pool.
    std::array<buffer, 2> buffers_{};
    void* memory_ = nullptr;
    std::size_t memory_size_ = 0;
    int buffer_width_ = 0;
    int buffer_height_ = 0;
    std::uint64_t pictures_shown_ = 0;
    pixel_area drawn_since_shown_;  // drawn since the picture the compositor shows
    colour_table shown_colours_{};  // of the picture the compositor shows
    std::chrono::steady_clock::time_point shown_at_{};
};

}  // namespace quor
