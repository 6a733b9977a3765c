#pragma once
// What a front end that only shows settings (the screensaver module, the
// wallpaper, the saver) takes from its command line: which setting, which
// library, and how to cycle. They mean the same in every such front end.

#include "platform/command_line.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace quor {

struct player_options {
    std::optional<std::string> setting;                  // --setting NAME
    bool all_settings = false;                           // --all: not only tagged ones
    std::optional<bool> cycle;                           // --cycle / --no-cycle; none: as configured
    std::optional<std::int64_t> min_time;                // --min-time, seconds; none: as configured
    std::optional<std::int64_t> max_time;                // --max-time, seconds
    std::optional<std::filesystem::path> settings_file;  // --settings-file FILE
    int pixel_size = 1;  // --pixel-size K: screen pixels per side of one pixel of the animation
};

inline constexpr int largest_pixel_size = 8;

// --pixel-size's value: 1..largest_pixel_size. Throws usage_error.
int pixel_size_argument(std::string_view argument, argument_list& arguments);

// When `name` (an option without its dashes) is one of the above, reads its
// value from `arguments` into `options` and returns true. Throws usage_error
// for a value that is not one.
bool take_player_option(std::string_view name, std::string_view argument, argument_list& arguments,
                        player_options& options);

// A command line of these options only. Throws usage_error.
player_options parse_player_options(argument_list arguments);

}  // namespace quor
