/*
 * Binds the two configuration stores to their sections and converts the pixel-size radio buttons
 * to and from a number, and a time box's text to an integer.
 */
#include "storage/options_controls.h"

#include "platform/integer_text.h"

namespace quor {

options_controls::options_controls() {
    Quor_ini.SetIniSect("Quor_start");
    added_options.SetIniSect("Quorrings");
}

int chosen_pixel_size(const options_controls& options) {
    if (options.pixel_size_1.checked()) return 1;
    if (options.pixel_size_2.checked()) return 2;
    if (options.pixel_size_3.checked()) return 3;
    return 0;
}

void choose_pixel_size(options_controls& options, int pixel_size) {
    radio_button* buttons[] = {&options.pixel_size_auto, &options.pixel_size_1, &options.pixel_size_2,
                               &options.pixel_size_3};
    // Any value outside 1..3 checks the auto button, so 7 or -1 both pick index 0.
    buttons[pixel_size >= 1 && pixel_size <= 3 ? pixel_size : 0]->set_checked(true);
}

std::int32_t read_time_value(std::string_view text) {
    return parse_integer<std::int32_t>(
               text, {.leading_blanks = true, .dollar_hex = true, .leading_digits = true, .saturate = true})
        .value_or(0);
}

}  // namespace quor
