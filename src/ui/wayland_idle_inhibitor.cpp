/*
 * On a Wayland session, asks the compositor through the idle-inhibit protocol to keep the session
 * from going idle while the given window's surface is shown. It binds the inhibit manager on a
 * private event queue, so the registry's events are dispatched only by the roundtrip here and not
 * by Qt's own queue. On any other platform, or when the display, surface or manager is missing, it
 * stops early. The destructor releases only what was made.
 */
#include "ui/wayland_idle_inhibitor.h"

#include "idle-inhibit-unstable-v1-client-protocol.h"

#include <QGuiApplication>
#include <QWindow>
#include <qpa/qplatformnativeinterface.h>
#include <wayland-client.h>

#include <cstring>

namespace quor {

namespace {

void on_global(void* data, wl_registry* registry, std::uint32_t name, const char* interface, std::uint32_t) {
    // Binds version 1 of the manager into the pointer passed as listener data; all other globals
    // are ignored.
    if (std::strcmp(interface, zwp_idle_inhibit_manager_v1_interface.name) == 0)
        *static_cast<zwp_idle_inhibit_manager_v1**>(data) = static_cast<zwp_idle_inhibit_manager_v1*>(
            wl_registry_bind(registry, name, &zwp_idle_inhibit_manager_v1_interface, 1));
}

void on_global_remove(void*, wl_registry*, std::uint32_t) {}

}  // namespace

wayland_idle_inhibitor::wayland_idle_inhibitor(QWindow* window) {
    if (!window || QGuiApplication::platformName() != QStringLiteral("wayland")) return;
    QPlatformNativeInterface* native = QGuiApplication::platformNativeInterface();
    if (!native) return;
    display_ = static_cast<wl_display*>(native->nativeResourceForIntegration("wl_display"));
    auto* surface = static_cast<wl_surface*>(native->nativeResourceForWindow("surface", window));
    if (!display_ || !surface) return;

    queue_ = wl_display_create_queue(display_);
    // The wrapper puts the registry request on the private queue without moving the display
    // itself, which Qt keeps using.
    auto* display_on_queue = static_cast<wl_display*>(wl_proxy_create_wrapper(display_));
    wl_proxy_set_queue(reinterpret_cast<wl_proxy*>(display_on_queue), queue_);
    registry_ = wl_display_get_registry(display_on_queue);
    // The registry keeps its queue, so the wrapper can go once the registry exists.
    wl_proxy_wrapper_destroy(display_on_queue);
    static const wl_registry_listener listener = {&on_global, &on_global_remove};
    wl_registry_add_listener(registry_, &listener, &manager_);
    // One roundtrip on the private queue delivers the globals; without the manager, no inhibitor
    // is made.
    if (wl_display_roundtrip_queue(display_, queue_) < 0 || !manager_) return;
    inhibitor_ = zwp_idle_inhibit_manager_v1_create_inhibitor(manager_, surface);
    // Sends the creation request now instead of waiting for the next flush.
    wl_display_flush(display_);
}

wayland_idle_inhibitor::~wayland_idle_inhibitor() {
    if (inhibitor_) zwp_idle_inhibitor_v1_destroy(inhibitor_);
    if (manager_) zwp_idle_inhibit_manager_v1_destroy(manager_);
    if (registry_) wl_registry_destroy(registry_);
    if (queue_) {
        // Flushes the destroy requests before the queue goes.
        wl_display_flush(display_);
        wl_event_queue_destroy(queue_);
    }
}

}  // namespace quor
