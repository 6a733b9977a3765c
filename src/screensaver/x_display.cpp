/*
 * Wraps one xcb connection. open() connects to DISPLAY, remembers its default screen and whether
 * MIT-SHM answers; the other members search the setup block or ask the server through RandR and
 * atom requests. The setup's screens, visuals and pixmap formats are searched afresh on each call,
 * and the pointers handed out point into it, so they last only as long as the connection. X errors
 * are turned into text through a table of core protocol error names.
 */
#include "screensaver/x_display.h"

#include "session/library_player.h"

#include <xcb/randr.h>
#include <xcb/shm.h>

#include <bit>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>

namespace quor {

namespace {

// Indexed by the core error code: 3 gives "BadWindow"; the table ends at 17, and any higher code
// gets a general name.
const char* error_name(std::uint8_t code) {
    static constexpr const char* names[] = {"Success",   "BadRequest", "BadValue",         "BadWindow", "BadPixmap",
                                            "BadAtom",   "BadCursor",  "BadFont",          "BadMatch",  "BadDrawable",
                                            "BadAccess", "BadAlloc",   "BadColormap",      "BadGC",     "BadIDChoice",
                                            "BadName",   "BadLength",  "BadImplementation"};
    if (code < std::size(names)) return names[code];
    return "an extension's error";
}

}  // namespace

x_display x_display::open() {
    x_display display;
    // xcb_connect below reads DISPLAY itself; the variable is read here only to name the display
    // in messages.
    const char* name = std::getenv("DISPLAY");
    display.name_ = name && *name ? name : "(DISPLAY is not set)";
    int screen_number = 0;
    // xcb_connect hands back a connection object even when it fails, so the error is tested rather
    // than a null pointer; the unique_ptr disconnects it either way.
    display.connection_.reset(xcb_connect(nullptr, &screen_number));
    if (xcb_connection_has_error(display.connection()))
        throw player_error("Cannot open the display " + display.name_, player_exit_failure);

    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(display.connection()));
    // The first pass always fills the empty pointer and the numbered screen overwrites it, so a
    // screen number past the last falls back to the first screen.
    for (int i = 0; screens.rem > 0; ++i, xcb_screen_next(&screens))
        if (i == screen_number || !display.default_screen_) display.default_screen_ = screens.data;
    if (!display.default_screen_)
        throw player_error("The display " + display.name_ + " has no screen", player_exit_failure);

    // Shared memory counts only when the server also answers the version query; first_event is
    // kept so x_picture can recognise completion events.
    const xcb_query_extension_reply_t* shm = xcb_get_extension_data(display.connection(), &xcb_shm_id);
    if (shm && shm->present) {
        const auto version = take_reply(
            xcb_shm_query_version_reply(display.connection(), xcb_shm_query_version(display.connection()), nullptr));
        display.has_shared_memory_ = version != nullptr;
        display.shared_memory_first_event_ = shm->first_event;
    }
    return display;
}

x_display::~x_display() = default;

// Compares each screen's root in the setup; the pointer points into the setup block.
const xcb_screen_t* x_display::screen_of_root(xcb_window_t root) const {
    for (xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection())); screens.rem > 0;
         xcb_screen_next(&screens))
        if (screens.data->root == root) return screens.data;
    return nullptr;
}

// Searches every depth of every screen; the first visual with the id is returned.
const xcb_visualtype_t* x_display::visual(xcb_visualid_t id) const {
    for (xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection())); screens.rem > 0;
         xcb_screen_next(&screens))
        for (xcb_depth_iterator_t depths = xcb_screen_allowed_depths_iterator(screens.data); depths.rem > 0;
             xcb_depth_next(&depths))
            for (xcb_visualtype_iterator_t visuals = xcb_depth_visuals_iterator(depths.data); visuals.rem > 0;
                 xcb_visualtype_next(&visuals))
                if (visuals.data->visual_id == id) return visuals.data;
    return nullptr;
}

// Pixmap formats list each depth the server supports; check_format needs 32 here for depth 24 or
// 32.
int x_display::bits_per_pixel(std::uint8_t depth) const {
    for (xcb_format_iterator_t formats = xcb_setup_pixmap_formats_iterator(xcb_get_setup(connection()));
         formats.rem > 0; xcb_format_next(&formats))
        if (formats.data->depth == depth) return formats.data->bits_per_pixel;
    return 0;
}

bool x_display::images_least_significant_byte_first() const {
    return xcb_get_setup(connection())->image_byte_order == XCB_IMAGE_ORDER_LSB_FIRST;
}

// Uses RandR's screen info, whose rate is a whole number of hertz; no extension or no reply gives
// 0.
double x_display::refresh_rate(xcb_window_t root) const {
    const xcb_query_extension_reply_t* randr = xcb_get_extension_data(connection(), &xcb_randr_id);
    if (!randr || !randr->present) return 0.0;
    const auto info = take_reply(
        xcb_randr_get_screen_info_reply(connection(), xcb_randr_get_screen_info(connection(), root), nullptr));
    return info ? static_cast<double>(info->rate) : 0.0;
}

// Asks only for the active monitors (the 1 argument) and fetches each monitor's name atom; one
// name beginning with XWAYLAND is enough. Without RandR or a reply the server is taken as not
// XWayland.
bool x_display::is_xwayland() const {
    const xcb_query_extension_reply_t* randr = xcb_get_extension_data(connection(), &xcb_randr_id);
    if (!randr || !randr->present) return false;
    const auto monitors = take_reply(xcb_randr_get_monitors_reply(
        connection(), xcb_randr_get_monitors(connection(), default_screen().root, 1), nullptr));
    if (!monitors) return false;
    for (xcb_randr_monitor_info_iterator_t each = xcb_randr_get_monitors_monitors_iterator(monitors.get());
         each.rem > 0; xcb_randr_monitor_info_next(&each)) {
        const auto name = take_reply(
            xcb_get_atom_name_reply(connection(), xcb_get_atom_name(connection(), each.data->name), nullptr));
        if (name && std::string_view(xcb_get_atom_name_name(name.get()),
                                     static_cast<std::size_t>(xcb_get_atom_name_name_length(name.get())))
                        .starts_with("XWAYLAND"))
            return true;
    }
    return false;
}

// only_if_exists is 0, so the server makes the atom when needed; XCB_ATOM_NONE comes back only
// when the request gets no reply.
xcb_atom_t x_display::atom(const char* name) const {
    const auto reply = take_reply(xcb_intern_atom_reply(
        connection(), xcb_intern_atom(connection(), 0, static_cast<std::uint16_t>(std::strlen(name)), name), nullptr));
    return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

// snprintf cuts the text to fit the 160 bytes and always ends it with a zero.
std::string x_error_text(const xcb_generic_error_t& error) {
    char text[160];
    std::snprintf(text, sizeof text, "%s (major %u, minor %u, resource 0x%x)", error_name(error.error_code),
                  static_cast<unsigned>(error.major_code), static_cast<unsigned>(error.minor_code),
                  static_cast<unsigned>(error.resource_id));
    return text;
}

// BadWindow answers window requests and BadDrawable answers drawing requests such as PutImage on a
// window that is gone.
bool is_missing_window_error(const xcb_generic_error_t& error) {
    return error.error_code == static_cast<std::uint8_t>(XCB_WINDOW) ||
           error.error_code == static_cast<std::uint8_t>(XCB_DRAWABLE);
}

}  // namespace quor
