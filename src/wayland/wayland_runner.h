#pragma once
// The wallpaper and the saver on Wayland: one animation on a layer surface of
// every output (or of the one --output names), each output with its own
// setting, until SIGTERM or SIGINT arrives, the compositor goes, or, for the
// saver, someone touches a key or the pointer. Like the screensaver module it
// shows no box: every message is one line on standard error.

#include "platform/file_locations.h"
#include "shell/program_arguments.h"

namespace quor {

// The process's exit code: 0 for a normal end, 1 when it cannot run, 2 for
// times the options dialog would refuse. `arguments.mode` is wallpaper or saver.
int run_wayland(const program_arguments& arguments, const file_locations& locations);

}  // namespace quor
