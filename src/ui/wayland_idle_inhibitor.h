#pragma once
// Keeps a Wayland desktop from idling (blanking, locking, starting its
// screensaver) while the program's window shows, through the compositor's
// idle-inhibit protocol on the window's own surface: sway and most Wayland
// desktops serve no freedesktop ScreenSaver service. Qt 6.4 has no public way
// to the window's surface, so it is taken from Qt's platform interface. Off
// Wayland, or where the compositor lacks the protocol, it silently does nothing.

struct wl_display;
struct wl_event_queue;
struct wl_registry;
struct zwp_idle_inhibit_manager_v1;
struct zwp_idle_inhibitor_v1;

class QWindow;

namespace quor {

class wayland_idle_inhibitor {
public:
    explicit wayland_idle_inhibitor(QWindow* window);
    // Lets the desktop idle again.
    ~wayland_idle_inhibitor();
    wayland_idle_inhibitor(const wayland_idle_inhibitor&) = delete;
    wayland_idle_inhibitor& operator=(const wayland_idle_inhibitor&) = delete;

    bool active() const { return inhibitor_ != nullptr; }

private:
    wl_display* display_ = nullptr;
    // Our own queue: Qt's thread dispatches Qt's, and must not see these events.
    wl_event_queue* queue_ = nullptr;
    wl_registry* registry_ = nullptr;
    zwp_idle_inhibit_manager_v1* manager_ = nullptr;
    zwp_idle_inhibitor_v1* inhibitor_ = nullptr;
};

}  // namespace quor
