/*
 * Puts pictures of palette-indexed images on a layer surface that covers one output. The
 * constructor asks for the surface and commits it empty. The compositor's configure gives the size
 * in surface pixels, note_size scales it to device pixels, and take_new_size hands that size to
 * the caller once. show converts the image into one of two shared-memory buffers made by
 * make_buffers, reports the damaged area and asks for a frame callback. on_frame_done and
 * on_release clear the in-flight and busy marks that can_show checks before the next show.
 */
#include "wayland/layer_picture.h"

#include "wayland/layer_shell_protocol.h"

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cstring>
#include <limits>
#include <string>

namespace quor {

namespace {

// 0xffRRGGBB words in this machine's order: little-endian XRGB8888 is what every compositor takes.
constexpr std::uint32_t picture_format =
    std::endian::native == std::endian::little ? WL_SHM_FORMAT_XRGB8888 : WL_SHM_FORMAT_BGRX8888;

// Anchored to every edge, a layer surface of size 0 x 0 is as large as its output.
constexpr std::uint32_t every_edge = ZWLR_LAYER_SURFACE_V1_ANCHOR_TOP | ZWLR_LAYER_SURFACE_V1_ANCHOR_BOTTOM |
                                     ZWLR_LAYER_SURFACE_V1_ANCHOR_LEFT | ZWLR_LAYER_SURFACE_V1_ANCHOR_RIGHT;

// The area clipped to the picture, for the compositor.
pixel_area within(const pixel_area& area, int width, int height) {
    // Right and bottom are exclusive ends, so clamping them to the width and height keeps the last
    // column and row: {-5, 10, 2000, 1100} on 1920 x 1080 becomes {0, 10, 1920, 1080}.
    return {std::max(area.left, 0), std::max(area.top, 0), std::min(area.right, width), std::min(area.bottom, height)};
}

}  // namespace

layer_picture::layer_picture(const wayland_connection& connection, const wayland_output& output, layer_role role)
    : connection_(connection), output_(output), scale_(output.scale) {
    surface_ = wl_compositor_create_surface(connection.compositor());
    const bool saver = role == layer_role::saver;
    layer_ = zwlr_layer_shell_v1_get_layer_surface(
        connection.layer_shell(), surface_, output.output,
        saver ? ZWLR_LAYER_SHELL_V1_LAYER_OVERLAY : ZWLR_LAYER_SHELL_V1_LAYER_BOTTOM,
        saver ? "quorrings-saver" : "quorrings-wallpaper");
    // The listener is static because libwayland keeps only its address; `this` goes as the data
    // each callback casts back, so the object's address must stay fixed while the surface lives.
    static const zwlr_layer_surface_v1_listener listener = {&layer_picture::on_configure, &layer_picture::on_closed};
    zwlr_layer_surface_v1_add_listener(layer_, &listener, this);
    zwlr_layer_surface_v1_set_anchor(layer_, every_edge);
    // The whole output, whatever panels keep for themselves.
    zwlr_layer_surface_v1_set_exclusive_zone(layer_, -1);
    zwlr_layer_surface_v1_set_keyboard_interactivity(layer_, saver ? 1 : 0);  // 1: exclusive
    if (!saver) {
        // Clicks go through the wallpaper to the desktop below.
        wl_region* nothing = wl_compositor_create_region(connection.compositor());
        // A region made and never added to leaves no point of the surface taking input; the region
        // may go at once, as the surface keeps its own copy.
        wl_surface_set_input_region(surface_, nothing);
        wl_region_destroy(nothing);
    }
    // This first commit carries no buffer: it makes the compositor send the first configure, and
    // no buffer may be attached before that configure is acknowledged.
    wl_surface_commit(surface_);
}

// Tears down a pending frame callback, then the buffers and their mapping, then the layer surface
// before the wl_surface it was made on.
layer_picture::~layer_picture() {
    if (frame_callback_) wl_callback_destroy(frame_callback_);
    release_buffers();
    if (layer_) zwlr_layer_surface_v1_destroy(layer_);
    wl_surface_destroy(surface_);
}

void layer_picture::on_configure(void* data, zwlr_layer_surface_v1* layer, std::uint32_t serial, std::uint32_t width,
                                 std::uint32_t height) {
    auto& self = *static_cast<layer_picture*>(data);
    // The configure is acknowledged at once; its size takes effect with the next commit, which the
    // next show makes.
    zwlr_layer_surface_v1_ack_configure(layer, serial);
    // Zero or absurd sizes are clamped: 0 becomes 1, 70000 becomes 32768.
    constexpr std::uint32_t largest = 1u << 15;  // pixels a side; beyond is a misreading
    self.surface_width_ = static_cast<int>(std::clamp<std::uint32_t>(width, 1, largest));
    self.surface_height_ = static_cast<int>(std::clamp<std::uint32_t>(height, 1, largest));
    // note_size turns surface pixels into device pixels: 1920 x 1080 at scale 2 gives 3840 x 2160.
    self.note_size();
    // Opaque: the compositor need not draw what lies below.
    wl_region* whole = wl_compositor_create_region(self.connection_.compositor());
    // The opaque region is in surface pixels, so it takes the configured size unscaled.
    wl_region_add(whole, 0, 0, self.surface_width_, self.surface_height_);
    wl_surface_set_opaque_region(self.surface_, whole);
    wl_region_destroy(whole);
}

void layer_picture::on_closed(void* data, zwlr_layer_surface_v1*) { static_cast<layer_picture*>(data)->closed_ = true; }

void layer_picture::note_size() {
    // Before the first configure there is no size to scale, so a scale change alone marks nothing.
    if (surface_width_ == 0) return;
    scale_ = std::clamp(output_.scale, 1, 16);
    const std::pair<int, int> size{surface_width_ * scale_, surface_height_ * scale_};
    // Only a real change is reported, so a configure that repeats the same size does not make the
    // caller redraw.
    if (size != size_) {
        size_ = size;
        size_changed_ = true;
    }
}

std::optional<std::pair<int, int>> layer_picture::take_new_size() {
    // The output's scale may come or change after the configure without a configure of its own, so
    // it is checked on each call.
    if (output_.scale != scale_) note_size();
    if (!size_changed_) return std::nullopt;
    size_changed_ = false;
    return size_;
}

void layer_picture::on_frame_done(void* data, wl_callback* callback, std::uint32_t) {
    auto& self = *static_cast<layer_picture*>(data);
    // A frame callback fires once; clearing frame_callback_ is what lets can_show pass again.
    wl_callback_destroy(callback);
    self.frame_callback_ = nullptr;
}

// data is the buffer's own address in buffers_, a fixed array member, so it stays valid for the
// object's life.
void layer_picture::on_release(void* data, wl_buffer*) { static_cast<buffer*>(data)->busy = false; }

bool layer_picture::can_show() const {
    if (closed_ || size_.first == 0 || frame_callback_) return false;
    // Buffers of another size are made anew, so they count as free.
    if (buffer_width_ != size_.first || buffer_height_ != size_.second) return true;
    return std::any_of(buffers_.begin(), buffers_.end(), [](const buffer& each) { return !each.busy; });
}

void layer_picture::make_buffers(int width, int height) {
    release_buffers();
    const std::size_t stride = static_cast<std::size_t>(width) * sizeof(std::uint32_t);
    const std::size_t one = stride * static_cast<std::size_t>(height);
    // Both buffers share one pool, whose size wl_shm takes as a signed 32-bit count: 3840 x 2160
    // needs 2 x 33,177,600 bytes and passes, while 32768 x 32768 needs 8 GiB and is refused.
    if (one * buffers_.size() > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max()))
        throw wayland_error("A picture of " + std::to_string(width) + " x " + std::to_string(height) +
                            " pixels is too large for a Wayland buffer");
    const int file = memfd_create("quorrings-picture", MFD_CLOEXEC);
    if (file < 0 || ftruncate(file, static_cast<off_t>(one * buffers_.size())) != 0) {
        // errno is saved before close can overwrite it.
        const int error = errno;
        if (file >= 0) close(file);
        throw wayland_error(std::string("Cannot make the shared memory of a picture: ") + std::strerror(error));
    }
    memory_size_ = one * buffers_.size();
    memory_ = mmap(nullptr, memory_size_, PROT_READ | PROT_WRITE, MAP_SHARED, file, 0);
    if (memory_ == MAP_FAILED) {
        const int error = errno;
        close(file);
        memory_ = nullptr;
        throw wayland_error(std::string("Cannot map the shared memory of a picture: ") + std::strerror(error));
    }
    wl_shm_pool* pool = wl_shm_create_pool(connection_.shm(), file, static_cast<std::int32_t>(memory_size_));
    static const wl_buffer_listener listener = {&layer_picture::on_release};
    for (std::size_t i = 0; i < buffers_.size(); ++i) {
        buffer& each = buffers_[i];
        // The second buffer starts one whole picture into the pool.
        each.handle = wl_shm_pool_create_buffer(pool, static_cast<std::int32_t>(one * i), width, height,
                                                static_cast<std::int32_t>(stride), picture_format);
        wl_buffer_add_listener(each.handle, &listener, &each);
        each.pixels = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(memory_) + one * i);
        each.busy = false;
        // The new memory holds nothing yet, so each buffer forgets what it showed and is marked
        // wholly unwritten.
        each.presenter.forget_destination();
        each.not_yet_written = {0, 0, width, height};
        each.last_shown = 0;
    }
    // The compositor keeps its own hold on the memory; ours is the mapping.
    wl_shm_pool_destroy(pool);
    close(file);
    buffer_width_ = width;
    buffer_height_ = height;
    // With the count back at 0, the next show damages the whole surface.
    pictures_shown_ = 0;
    drawn_since_shown_ = {};
}

void layer_picture::release_buffers() {
    for (buffer& each : buffers_) {
        if (each.handle) wl_buffer_destroy(each.handle);
        each.handle = nullptr;
        each.pixels = nullptr;
    }
    if (memory_) munmap(memory_, memory_size_);
    memory_ = nullptr;
    // Sizes of 0 differ from any surface size, so can_show treats the buffers as to be made anew.
    buffer_width_ = buffer_height_ = 0;
}

layer_picture::buffer* layer_picture::free_buffer() {
    // Of two free ones, the one shown last has the least to catch up on.
    buffer* chosen = nullptr;
    for (buffer& each : buffers_)
        if (!each.busy && (!chosen || each.last_shown > chosen->last_shown)) chosen = &each;
    return chosen;
}

void layer_picture::show(const index_image& source, const colour_table& colours, const pixel_area& drawn) {
    if (source.width != buffer_width_ || source.height != buffer_height_) make_buffers(source.width, source.height);
    // The drawn area is noted on every buffer, even one the compositor still reads, so each
    // converts it when next written.
    for (buffer& each : buffers_) each.not_yet_written = united(each.not_yet_written, drawn);
    drawn_since_shown_ = united(drawn_since_shown_, drawn);
    buffer* target = free_buffer();
    // With no free buffer, the drawn area stays noted for the next call and nothing is sent.
    if (!target) return;

    const bool colours_moved_since_shown = colours != shown_colours_;
    // A buffer never shown counts as written with other colours.
    const bool colours_moved_for_buffer = colours != target->colours || target->last_shown == 0;
    const pixel_area written = target->presenter.present_changes(
        source, target->not_yet_written, colours, {target->pixels, buffer_width_, buffer_height_, buffer_width_});
    target->not_yet_written = {};
    target->colours = colours;
    // What differs from the picture on screen: what was drawn since it, and
    // what this buffer's conversion wrote. Colours that moved since the shown
    // picture but not since this buffer's last one left the lit pixels
    // unwritten here, though they differ on screen: all of it then.
    pixel_area damage = united(drawn_since_shown_, written);
    drawn_since_shown_ = {};
    // Example: buffer A is shown with colours c1, then B with c2, and now A again with c1. A's
    // pixels are right for c1, but the screen shows c2, so the whole picture is damaged.
    if (pictures_shown_ == 0 || (colours_moved_since_shown && !colours_moved_for_buffer))
        damage = {0, 0, buffer_width_, buffer_height_};
    damage = within(damage, buffer_width_, buffer_height_);

    // set_buffer_scale says the buffer is in device pixels; damage_buffer takes buffer
    // coordinates, so the damage needs no division by the scale.
    wl_surface_attach(surface_, target->handle, 0, 0);
    wl_surface_set_buffer_scale(surface_, scale_);
    if (!damage.empty())
        wl_surface_damage_buffer(surface_, damage.left, damage.top, damage.right - damage.left,
                                 damage.bottom - damage.top);
    // The frame callback is asked for before the commit, so it belongs to this picture.
    frame_callback_ = wl_surface_frame(surface_);
    static const wl_callback_listener listener = {&layer_picture::on_frame_done};
    wl_callback_add_listener(frame_callback_, &listener, this);
    wl_surface_commit(surface_);
    // busy stays set until the compositor's release event for this buffer.
    target->busy = true;
    // The count starts at 1 here, so last_shown 0 keeps meaning never shown.
    target->last_shown = ++pictures_shown_;
    shown_colours_ = colours;
    shown_at_ = std::chrono::steady_clock::now();
}

}  // namespace quor
