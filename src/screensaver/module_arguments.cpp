#include "screensaver/module_arguments.h"

#include <charconv>

namespace quor {

std::optional<std::uint64_t> parse_window_id(std::string_view text) {
    int base = 10;
    if (text.starts_with("0x") || text.starts_with("0X")) {
        text.remove_prefix(2);
        base = 16;
    }
    std::uint64_t id = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), id, base);
    // X resource ids are 32 bits: a larger number names no window, it is not to be cut down to one.
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || id == 0 || id > UINT32_MAX)
        return std::nullopt;
    return id;
}

}  // namespace quor
