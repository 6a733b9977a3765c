/*
 * Watches the seat's keyboard and pointer while the saver shows, and raises one flag at the first
 * sign of someone. follow_seat takes or drops the devices to match the connection's seat and
 * capabilities. The static callbacks set someone_came_ on a key or button press, a scroll, or
 * pointer motion beyond pointer_allowance from where the pointer entered. Nothing here clears the
 * flag once set.
 */
#include "wayland/saver_input.h"

#include <unistd.h>

#include <cmath>

namespace quor {

namespace {

saver_input& input_of(void* data) { return *static_cast<saver_input*>(data); }

}  // namespace

saver_input::~saver_input() { release_devices(); }

void saver_input::release_devices() {
    release_keyboard();
    release_pointer();
}

void saver_input::release_keyboard() {
    if (keyboard_) {
        // Release also asks the compositor to drop the device; older objects know only client-side
        // destruction.
        if (wl_keyboard_get_version(keyboard_) >= WL_KEYBOARD_RELEASE_SINCE_VERSION)
            wl_keyboard_release(keyboard_);
        else
            wl_keyboard_destroy(keyboard_);
    }
    keyboard_ = nullptr;
}

void saver_input::release_pointer() {
    if (pointer_) {
        if (wl_pointer_get_version(pointer_) >= WL_POINTER_RELEASE_SINCE_VERSION)
            wl_pointer_release(pointer_);
        else
            wl_pointer_destroy(pointer_);
    }
    pointer_ = nullptr;
    // Without a pointer there is no entry point to measure motion from.
    pointer_surface_ = nullptr;
}

void saver_input::follow_seat() {
    // The keymap's file descriptor is closed at once, as no keymap is read and it would otherwise
    // stay open. Keys held at enter are ignored, so only a fresh press counts.
    static const wl_keyboard_listener keyboard_listener = {
        // keymap, enter, leave, key, modifiers, repeat_info
        [](void*, wl_keyboard*, std::uint32_t, std::int32_t file, std::uint32_t) { close(file); },
        [](void*, wl_keyboard*, std::uint32_t, wl_surface*, wl_array*) {},
        [](void*, wl_keyboard*, std::uint32_t, wl_surface*) {},
        &saver_input::on_key,
        [](void*, wl_keyboard*, std::uint32_t, std::uint32_t, std::uint32_t, std::uint32_t, std::uint32_t) {},
        [](void*, wl_keyboard*, std::int32_t, std::int32_t) {},
    };
    // Leave drops the surface, so motion is ignored until the pointer enters again; a scroll
    // (axis) counts as someone.
    static const wl_pointer_listener pointer_listener = {
        // enter, leave, motion, button, axis, frame, axis_source, axis_stop, axis_discrete, axis_value120
        &saver_input::on_pointer_enter,
        [](void* data, wl_pointer*, std::uint32_t, wl_surface*) { input_of(data).pointer_surface_ = nullptr; },
        &saver_input::on_motion,
        &saver_input::on_button,
        [](void* data, wl_pointer*, std::uint32_t, std::uint32_t, wl_fixed_t) { input_of(data).someone_came_ = true; },
        [](void*, wl_pointer*) {},
        [](void*, wl_pointer*, std::uint32_t) {},
        [](void*, wl_pointer*, std::uint32_t, std::uint32_t) {},
        [](void*, wl_pointer*, std::uint32_t, std::int32_t) {},
        [](void*, wl_pointer*, std::uint32_t, std::int32_t) {},
    };
    wl_seat* seat = connection_.seat();
    // A different seat, or none, means the old devices belong to a seat that is gone.
    if (seat != seat_) release_devices();
    seat_ = seat;
    // A keyboard plugged in later (or a virtual one) comes as a new capability.
    const std::uint32_t capabilities = seat ? connection_.seat_capabilities() : 0;
    if (!(capabilities & WL_SEAT_CAPABILITY_KEYBOARD)) release_keyboard();
    if (!(capabilities & WL_SEAT_CAPABILITY_POINTER)) release_pointer();
    if ((capabilities & WL_SEAT_CAPABILITY_KEYBOARD) && !keyboard_) {
        keyboard_ = wl_seat_get_keyboard(seat);
        wl_keyboard_add_listener(keyboard_, &keyboard_listener, this);
    }
    if ((capabilities & WL_SEAT_CAPABILITY_POINTER) && !pointer_) {
        pointer_ = wl_seat_get_pointer(seat);
        wl_pointer_add_listener(pointer_, &pointer_listener, this);
    }
}

void saver_input::on_key(void* data, wl_keyboard*, std::uint32_t, std::uint32_t, std::uint32_t, std::uint32_t state) {
    // Only presses count, so releasing a key that was down when the saver came does nothing.
    if (state == WL_KEYBOARD_KEY_STATE_PRESSED) input_of(data).someone_came_ = true;
}

void saver_input::on_pointer_enter(void* data, wl_pointer* pointer, std::uint32_t serial, wl_surface* surface,
                                   wl_fixed_t x, wl_fixed_t y) {
    auto& self = input_of(data);
    // A null cursor surface with the enter serial hides the pointer over the saver.
    wl_pointer_set_cursor(pointer, serial, nullptr, 0, 0);
    self.pointer_surface_ = surface;
    self.pointer_x_ = wl_fixed_to_double(x);
    self.pointer_y_ = wl_fixed_to_double(y);
}

void saver_input::on_motion(void* data, wl_pointer*, std::uint32_t, wl_fixed_t x, wl_fixed_t y) {
    auto& self = input_of(data);
    if (!self.pointer_surface_) return;
    // Distance is from where the pointer entered, not from the last motion, so slow drift adds up.
    // After entering at (100, 100), a move to (106, 108) is 10 pixels and ignored, while (107,
    // 108) is about 10.6 and counts.
    const double moved = std::hypot(wl_fixed_to_double(x) - self.pointer_x_, wl_fixed_to_double(y) - self.pointer_y_);
    if (moved > pointer_allowance) self.someone_came_ = true;
}

void saver_input::on_button(void* data, wl_pointer*, std::uint32_t, std::uint32_t, std::uint32_t, std::uint32_t state) {
    if (state == WL_POINTER_BUTTON_STATE_PRESSED) input_of(data).someone_came_ = true;
}

}  // namespace quor
