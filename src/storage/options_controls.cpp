#include "storage/options_controls.h"

#include "platform/integer_text.h"

namespace quor {

options_controls::options_controls() {
    Quor_ini.SetIniSect("Quor_start");
}

std::int32_t read_time_value(std::string_view text) {
    return parse_integer<std::int32_t>(text, {.leading_blanks = true, .dollar_hex = true, .leading_digits = true, .saturate = true})
        .value_or(0);
}

}  // namespace quor
