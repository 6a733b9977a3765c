/*
 * Picks the window the module draws on and prepares it. chosen_window follows the target in the
 * arguments: a given id, a new 640x480 window, the window XSCREENSAVER_WINDOW names, or the
 * virtual root (refusing XWayland's root). open_module_window then reads the window's geometry and
 * has check_format confirm the 0xffRRGGBB layout the picture is written in. It then adds its own
 * exposure and structure events. The module_window is passed by reference into make_own_window,
 * which sets own and close_request before the id comes back. Each failure is a player_error with
 * player_exit_failure and a one-line message.
 */
#include "screensaver/module_window.h"

#include "session/library_player.h"

#include <bit>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace quor {

namespace {

constexpr std::uint16_t own_window_width = 640;  // pixels
constexpr std::uint16_t own_window_height = 480;
constexpr const char* own_window_title = "Quorrings";
// WM_CLASS: the instance and the class, each ending in a zero.
constexpr char own_window_class[] = "quorrings\0Quorrings";

// Formats an id as X error messages do: 4194305 becomes "0x400001"; 32 bytes hold any 64-bit
// value.
std::string hexadecimal(std::uint64_t id) {
    char text[32];
    std::snprintf(text, sizeof text, "0x%llx", static_cast<unsigned long long>(id));
    return text;
}

// A window that another program (a window manager, XScreenSaver) put over
// the root says so with __SWM_VROOT; modules draw there instead of the root.
xcb_window_t virtual_root(const x_display& display, xcb_window_t root) {
    xcb_connection_t* connection = display.connection();
    const xcb_atom_t marker = display.atom("__SWM_VROOT");
    // Only the root's direct children are searched; a failed query, or an atom whose request
    // failed, leaves the root as it is.
    const auto tree = take_reply(xcb_query_tree_reply(connection, xcb_query_tree(connection, root), nullptr));
    if (!tree || marker == XCB_ATOM_NONE) return root;
    const xcb_window_t* children = xcb_query_tree_children(tree.get());
    for (int i = 0; i < xcb_query_tree_children_length(tree.get()); ++i) {
        // Asks for one 32-bit item of type WINDOW; a child without the property is passed over,
        // and the first child that has it wins.
        const auto property = take_reply(xcb_get_property_reply(
            connection, xcb_get_property(connection, 0, children[i], marker, XCB_ATOM_WINDOW, 0, 1), nullptr));
        // Four bytes is exactly one window id; a value of any other length is not taken as the
        // marker.
        if (property && property->type == XCB_ATOM_WINDOW && xcb_get_property_value_length(property.get()) == 4)
            return *static_cast<const xcb_window_t*>(xcb_get_property_value(property.get()));
    }
    return root;
}

// Creates a top-level child of the default screen's root with a black background and names it for
// the window manager. It lists WM_DELETE_WINDOW in WM_PROTOCOLS, so a close request can come as a
// message carrying close_request.
xcb_window_t make_own_window(const x_display& display, module_window& window) {
    xcb_connection_t* connection = display.connection();
    const xcb_screen_t& screen = display.default_screen();
    const xcb_window_t id = xcb_generate_id(connection);
    const std::uint32_t values[] = {screen.black_pixel};
    // The size actually given is read back by open_module_window, not taken from these constants.
    xcb_create_window(connection, XCB_COPY_FROM_PARENT, id, screen.root, 0, 0, own_window_width, own_window_height, 0,
                      XCB_WINDOW_CLASS_INPUT_OUTPUT, screen.root_visual, XCB_CW_BACK_PIXEL, values);
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, 8,
                        static_cast<std::uint32_t>(std::strlen(own_window_title)), own_window_title);
    // sizeof counts the zero the literal adds after the second name, 20 bytes in all, so both
    // names end in a zero.
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING, 8,
                        sizeof own_window_class, own_window_class);
    const xcb_atom_t protocols = display.atom("WM_PROTOCOLS");
    window.close_request = display.atom("WM_DELETE_WINDOW");
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id, protocols, XCB_ATOM_ATOM, 32, 1, &window.close_request);
    xcb_map_window(connection, id);
    window.own = true;
    return id;
}

// An explicit id is not checked here; the geometry request in open_module_window is what finds out
// whether it exists.
xcb_window_t chosen_window(const x_display& display, const module_arguments& arguments,
                           const screensaver_window_variable& screensaver_window, module_window& window) {
    switch (arguments.target) {
        case module_target::window_id: return static_cast<xcb_window_t>(arguments.window_id);
        case module_target::own_window: return make_own_window(display, window);
        case module_target::root: break;
    }
    // Under --root, a window named by XScreenSaver wins over the root window.
    if (screensaver_window) {
        const auto id = parse_window_id(*screensaver_window);
        if (!id)
            throw player_error("XSCREENSAVER_WINDOW is not a window id: " + *screensaver_window, player_exit_failure);
        return static_cast<xcb_window_t>(*id);
    }
    // On a Wayland desktop the compositor draws over XWayland's root window: a
    // picture there runs on unseen.
    if (display.is_xwayland())
        throw player_error("The X server " + display.name() +
                               " is XWayland, whose root window nobody sees; on Wayland run quorrings --wallpaper or "
                               "quorrings --saver instead of --root",
                           player_exit_failure);
    // Otherwise the default screen's virtual root, or the root itself when no child carries the
    // marker.
    return virtual_root(display, display.default_screen().root);
}

// Accepts only a visual whose red, green and blue masks are the high, middle and low bytes, a
// depth of 24 or 32 stored at 32 bits a pixel, and a server byte order equal to this machine's, so
// words are sent without reordering. A window whose attributes cannot be read, or whose visual is
// on no screen, fails too.
void check_format(const x_display& display, xcb_window_t id, std::uint8_t depth) {
    xcb_connection_t* connection = display.connection();
    const auto attributes =
        take_reply(xcb_get_window_attributes_reply(connection, xcb_get_window_attributes(connection, id), nullptr));
    const xcb_visualtype_t* visual = attributes ? display.visual(attributes->visual) : nullptr;
    const bool true_colour =
        visual && (visual->_class == XCB_VISUAL_CLASS_TRUE_COLOR || visual->_class == XCB_VISUAL_CLASS_DIRECT_COLOR) &&
        visual->red_mask == 0xff0000u && visual->green_mask == 0x00ff00u && visual->blue_mask == 0x0000ffu;
    // The picture is 0xffRRGGBB words in this machine's byte order.
    const bool host_order =
        display.images_least_significant_byte_first() == (std::endian::native == std::endian::little);
    if (!true_colour || (depth != 24 && depth != 32) || display.bits_per_pixel(depth) != 32 || !host_order)
        throw player_error("The window " + hexadecimal(id) + " is not 24-bit true colour at 32 bits a pixel (depth " +
                               std::to_string(depth) + "); the module draws only on such windows",
                           player_exit_failure);
}

}  // namespace

module_window open_module_window(const x_display& display, const module_arguments& arguments,
                                 const screensaver_window_variable& screensaver_window) {
    xcb_connection_t* connection = display.connection();
    module_window window;
    // chosen_window may also set own and close_request in window.
    window.id = chosen_window(display, arguments, screensaver_window, window);

    xcb_generic_error_t* error = nullptr;
    // The geometry request doubles as the existence check: an id with no window gives an error
    // instead of a reply.
    const auto geometry =
        take_reply(xcb_get_geometry_reply(connection, xcb_get_geometry(connection, window.id), &error));
    if (!geometry) {
        std::free(error);
        throw player_error("No window " + hexadecimal(window.id) + " on the display " + display.name(),
                           player_exit_failure);
    }
    // Size and depth come from the server, so a window of its own reports what it really got.
    window.root = geometry->root;
    window.width = geometry->width;
    window.height = geometry->height;
    window.depth = geometry->depth;
    check_format(display, window.id, window.depth);

    // Our own event mask on the window: its owner's stays as it is.
    const std::uint32_t events[] = {XCB_EVENT_MASK_EXPOSURE | XCB_EVENT_MASK_STRUCTURE_NOTIFY};
    // The checked request is waited on so that a refusal is reported here, before any drawing;
    // exposure and structure events may be selected by several clients at once.
    const xcb_void_cookie_t selected =
        xcb_change_window_attributes_checked(connection, window.id, XCB_CW_EVENT_MASK, events);
    if (xcb_generic_error_t* refused = xcb_request_check(connection, selected)) {
        const std::string text = x_error_text(*refused);
        std::free(refused);
        throw player_error("Cannot watch the window " + hexadecimal(window.id) + ": " + text, player_exit_failure);
    }
    return window;
}

}  // namespace quor
