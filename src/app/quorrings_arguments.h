#pragma once
// The command line of `quorrings`: the full-screen program on the screen of
// the user's choice, a screensaver module drawing into a window it is given,
// as XScreenSaver runs its modules, or on Wayland the wallpaper or the saver,
// which take the module's choice of settings.

#include "platform/command_line.h"
#include "screensaver/module_arguments.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace quor {

inline constexpr std::string_view quorrings_usage =
    "usage: quorrings [--screen NAME] [--setting NAME]\n"
    "       quorrings --list-screens\n"
    "       quorrings (--root | --window-id ID | -window) [--setting NAME] [--all]\n"
    "                 [--cycle | --no-cycle] [--min-time S] [--max-time S] [--settings-file FILE]\n"
    "                 [--pixel-size K]\n"
    "       quorrings (--wallpaper | --saver) [--output NAME] [--setting NAME] [--all]\n"
    "                 [--cycle | --no-cycle] [--min-time S] [--max-time S] [--settings-file FILE]\n"
    "                 [--pixel-size K]\n"
    "       quorrings (--help | --version)\n";

inline constexpr program_description quorrings_program_description{"quorrings", quorrings_usage};

// wallpaper and saver: on Wayland, on layer surfaces of the desktop's outputs.
enum class program_mode { full_screen, list_screens, module, wallpaper, saver };

struct program_arguments {
    program_mode mode = program_mode::full_screen;
    std::optional<std::string> screen;  // --screen NAME
    std::optional<std::string> output;  // --output NAME: the wallpaper's or the saver's only output
    module_arguments module;            // the wallpaper and the saver read its player options too
};

// Throws usage_error. --help and --version are the caller's, before this.
program_arguments parse_program_arguments(argument_list arguments);

}  // namespace quor
