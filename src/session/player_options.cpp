/*
 * Parses the command-line options shared by the front ends that only show settings. Every argument
 * must be an option name; take_player_option matches it and pulls any value it needs from the same
 * argument_list, so the list moves past that value too. Positional arguments, unknown options and
 * bad values throw usage_error, and the message quotes the argument as it was given.
 */
#include "session/player_options.h"

namespace quor {

namespace {

// No range is checked here, so a negative or very large count is kept as given and judged later.
std::int64_t seconds(std::string_view argument, argument_list& arguments) {
    const auto value = whole_number(arguments.value_of(argument));
    if (!value) throw usage_error(std::string(argument) + " wants a whole number of seconds");
    return *value;
}

}  // namespace

int pixel_size_argument(std::string_view argument, argument_list& arguments) {
    const std::string_view text = arguments.value_of(argument);
    const auto value = whole_number(text);
    // With largest_pixel_size at 8, the values "0", "9" and "two" all fail, and the message quotes
    // the text as typed.
    if (!value || *value < 1 || *value > largest_pixel_size)
        throw usage_error(std::string(argument) + " wants a whole number 1.." + std::to_string(largest_pixel_size) +
                          ", not " + std::string(text));
    return static_cast<int>(*value);
}

bool take_player_option(std::string_view name, std::string_view argument, argument_list& arguments,
                        player_options& options) {
    if (name == "setting") {
        options.setting = std::string(arguments.value_of(argument));
    } else if (name == "all") {
        options.all_settings = true;
    } else if (name == "cycle" || name == "no-cycle") {
        // Both spellings set the same optional, so whichever comes last on the command line wins.
        options.cycle = name == "cycle";
    } else if (name == "min-time") {
        options.min_time = seconds(argument, arguments);
    } else if (name == "max-time") {
        options.max_time = seconds(argument, arguments);
    } else if (name == "pixel-size") {
        options.pixel_size = pixel_size_argument(argument, arguments);
    } else if (name == "settings-file") {
        options.settings_file = std::filesystem::path(std::string(arguments.value_of(argument)));
    } else {
        // False lets a caller that has options of its own try the name before it reports the
        // option as unknown.
        return false;
    }
    return true;
}

player_options parse_player_options(argument_list arguments) {
    player_options options;
    while (!arguments.at_end()) {
        const std::string_view argument = arguments.next();
        const std::optional<std::string_view> name = option_name(argument);
        // A bare word such as a file name is refused; a library has to be named with
        // --settings-file.
        if (!name) throw usage_error("unexpected argument " + std::string(argument));
        if (!take_player_option(*name, argument, arguments, options))
            throw usage_error("unknown option " + std::string(argument));
    }
    return options;
}

}  // namespace quor
