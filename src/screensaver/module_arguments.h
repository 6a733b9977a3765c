#pragma once
// Where the screensaver module draws, as XScreenSaver and the command line
// name it, beside what it shows (the player options).

#include "session/player_options.h"

#include <cstdint>
#include <optional>
#include <string_view>

namespace quor {

enum class module_target { root, window_id, own_window };

struct module_arguments : player_options {
    module_target target = module_target::root;
    std::uint64_t window_id = 0;  // with module_target::window_id
};

// An X window id as modules are given one: decimal, or hexadecimal after 0x;
// none for 0 or a number beyond 32 bits.
std::optional<std::uint64_t> parse_window_id(std::string_view text);

}  // namespace quor
