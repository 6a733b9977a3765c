/*
 * Reads the quorrings-settings command line into a command and its operands. link has a loop of
 * its own, because it alone takes options, and their values may begin with a dash. Every other
 * command refuses any option at all and is matched against a table of names and operand counts.
 * For link, the result also carries the parsed seed, size and frames.
 */
#include "app/settings_tool_arguments.h"

#include <cstddef>
#include <optional>
#include <string_view>

namespace quor {

namespace {

// link takes options after its command; its values may begin with a dash.
settings_tool_arguments link_arguments(const std::vector<std::string>& arguments) {
    settings_tool_arguments result;
    result.command = settings_tool_command::link;
    // Starts at 1 to skip the word "link" itself.
    for (std::size_t i = 1; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        const std::optional<std::string_view> name = option_name(argument);
        if (!name) {
            result.operands.push_back(argument);
            continue;
        }
        // Compares the optional name directly with each option name, so an option other than these
        // three is refused.
        if (name != "seed" && name != "size" && name != "frames") throw usage_error("unknown option " + argument);
        if (i + 1 == arguments.size()) throw usage_error(argument + " wants a value");
        // The next argument is taken whole as the value, so "--seed -5" reads -5 rather than an
        // option.
        const std::string& value = arguments[++i];
        try {
            if (name == "seed") result.link.seed = parse_link_seed(value);
            if (name == "size") result.link.size = parse_link_size(value);
            if (name == "frames") result.link.frames = parse_link_frames(value);
        } catch (const setting_link_error& error) {
            // A value the setting_link parsers refuse becomes a usage error, with its text put
            // after a double dash.
            throw usage_error("--" + std::string(error.what()));
        }
    }
    // FILE and NAME may stand before, between or after the options; only their count of two is
    // checked.
    if (result.operands.size() != 2) throw usage_error("wrong number of operands for link");
    // For example, --size 640x480 without --frames is refused.
    if (result.link.size.has_value() != result.link.frames.has_value())
        throw usage_error("--size and --frames go together");
    return result;
}

}  // namespace

settings_tool_arguments parse_settings_tool_arguments(const std::vector<std::string>& arguments) {
    if (!arguments.empty() && arguments[0] == "link") return link_arguments(arguments);
    // An option anywhere, even before the command, is refused here, because --help and --version
    // were answered earlier.
    for (const std::string& argument : arguments)
        if (option_name(argument)) throw usage_error("unknown option " + argument);
    const std::string command = arguments.empty() ? std::string() : arguments[0];
    const std::size_t operands = arguments.empty() ? 0 : arguments.size() - 1;
    struct known_command {
        std::string_view name;
        settings_tool_command command;
        std::size_t operands;
    };
    constexpr known_command commands[] = {{"list", settings_tool_command::list, 1},
                                          {"check", settings_tool_command::check, 1},
                                          {"unpack", settings_tool_command::unpack, 2},
                                          {"pack", settings_tool_command::pack, 2}};
    if (command.empty()) throw usage_error("no command");
    for (const known_command& known : commands) {
        if (command != known.name) continue;
        if (operands != known.operands) throw usage_error("wrong number of operands for " + command);
        // The operands are every argument after the command, in order; the link options stay at
        // their defaults.
        return {known.command, std::vector<std::string>(arguments.begin() + 1, arguments.end()), {}};
    }
    throw usage_error("unknown command " + command);
}

}  // namespace quor
