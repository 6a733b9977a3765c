#pragma once
// The wallpaper and the saver on Wayland: one animation on a layer surface of
// every output (or of the one --output names), each output with its own
// setting, until SIGTERM or SIGINT arrives, the compositor goes, or, for the
// saver, someone touches a key or the pointer. Like the screensaver module it
// shows no box: every message is one line on standard error.

#include "platform/file_locations.h"
#include "session/player_options.h"
#include "wayland/layer_picture.h"

#include <optional>
#include <string>

namespace quor {

struct wayland_arguments {
    layer_role role = layer_role::wallpaper;
    std::optional<std::string> output;  // --output NAME: the only output drawn on
    player_options player;              // what is shown, as for the screensaver module
};

// The process's exit code: 0 for a normal end, 1 when it cannot run, 2 for
// times the options dialog would refuse.
int run_wayland(const wayland_arguments& arguments, const file_locations& locations);

}  // namespace quor
