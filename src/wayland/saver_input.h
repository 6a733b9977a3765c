#pragma once
// What ends the saver: a key pressed, a pointer button, a scroll, or the
// pointer moved beyond a few pixels, as a screensaver ends at the first sign
// of someone at the machine. A key that was already down when the saver
// came (the one that started it, say) ends it only when pressed again. Over
// the saver the pointer is hidden.

#include "wayland/wayland_connection.h"

namespace quor {

class saver_input {
public:
    explicit saver_input(wayland_connection& connection) : connection_(connection) {}
    ~saver_input();
    saver_input(const saver_input&) = delete;
    saver_input& operator=(const saver_input&) = delete;

    // Takes the keyboard and the pointer the seat has now; call when the seat changed.
    void follow_seat();
    // Someone is at the machine.
    bool someone_came() const { return someone_came_; }

    // How far the pointer may move before it counts, in surface pixels (as
    // XScreenSaver's pointer hysteresis).
    static constexpr double pointer_allowance = 10.0;

private:
    static void on_key(void* data, wl_keyboard* keyboard, std::uint32_t serial, std::uint32_t time, std::uint32_t key,
                       std::uint32_t state);
    static void on_pointer_enter(void* data, wl_pointer* pointer, std::uint32_t serial, wl_surface* surface,
                                 wl_fixed_t x, wl_fixed_t y);
    static void on_motion(void* data, wl_pointer* pointer, std::uint32_t time, wl_fixed_t x, wl_fixed_t y);
    static void on_button(void* data, wl_pointer* pointer, std::uint32_t serial, std::uint32_t time,
                          std::uint32_t button, std::uint32_t state);
    void release_devices();
    void release_keyboard();
    void release_pointer();

    wayland_connection& connection_;
    wl_seat* seat_ = nullptr;  // whose devices these are
    wl_keyboard* keyboard_ = nullptr;
    wl_pointer* pointer_ = nullptr;
    wl_surface* pointer_surface_ = nullptr;  // where the pointer came in, and at
    double pointer_x_ = 0.0;
    double pointer_y_ = 0.0;
    bool someone_came_ = false;
};

}  // namespace quor
