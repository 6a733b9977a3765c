// Reads arbitrary arguments as the command line of `quorrings-settings`, as its
// main does: --help and --version first, then the arguments parsed or refused
// with a usage error. A command line that parses has its command's operands,
// a link's size and frames come together within the link's limits, and
// written out again it parses to the same.

#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "app/settings_tool_arguments.h"
#include "fuzz_arguments.h"
#include "fuzz_check.h"

namespace {

using quor::settings_tool_command;

// names is indexed by the command's enum value, so its order must follow settings_tool_command's
// order of list, unpack, pack, check and link. Operands follow the command word, and link options
// are written only when set.
std::vector<std::string> written(const quor::settings_tool_arguments& arguments) {
    static constexpr const char* names[] = {"list", "unpack", "pack", "check", "link"};
    std::vector<std::string> words = {names[static_cast<int>(arguments.command)]};
    words.insert(words.end(), arguments.operands.begin(), arguments.operands.end());
    const quor::setting_link& link = arguments.link;
    if (link.seed) words.insert(words.end(), {"--seed", std::to_string(*link.seed)});
    if (link.size)
        words.insert(words.end(),
                     {"-size", std::to_string(link.size->width) + "x" + std::to_string(link.size->height)});
    if (link.frames) words.insert(words.end(), {"--frames", std::to_string(*link.frames)});
    return words;
}

// Checks that list and check took one file and the other commands took two.
void check_sound(const quor::settings_tool_arguments& arguments) {
    const bool one_file =
        arguments.command == settings_tool_command::list || arguments.command == settings_tool_command::check;
    QUOR_FUZZ_CHECK(arguments.operands.size() == (one_file ? 1u : 2u));
    const quor::setting_link& link = arguments.link;
    // Commands other than link take no link options. An operand that option_name recognises would
    // mean an option was taken as a file.
    if (arguments.command != settings_tool_command::link) {
        QUOR_FUZZ_CHECK(!link.seed && !link.size && !link.frames);
        for (const std::string& operand : arguments.operands) QUOR_FUZZ_CHECK(!quor::option_name(operand));
    }
    // Size and frames come together or not at all, and lie within the link limits.
    QUOR_FUZZ_CHECK(link.size.has_value() == link.frames.has_value());
    if (link.size) {
        QUOR_FUZZ_CHECK(link.size->width >= 1 && link.size->width <= quor::largest_link_side);
        QUOR_FUZZ_CHECK(link.size->height >= 1 && link.size->height <= quor::largest_link_side);
        QUOR_FUZZ_CHECK(*link.frames >= 1 && *link.frames <= quor::most_link_frames);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::vector<std::string> words = fuzz_arguments(data, size);
    fuzz_argv command_line(words);
    std::ostringstream out;
    if (quor::answer_standard_options(command_line.argc(), command_line.argv(), quor::settings_tool_program_description,
                                      out))
        return 0;
    quor::settings_tool_arguments arguments;
    try {
        // Parses the words directly, the same words that fuzz_argv handed to
        // answer_standard_options.
        arguments = quor::parse_settings_tool_arguments(words);
    } catch (const quor::usage_error& error) {
        std::ostringstream err;
        QUOR_FUZZ_CHECK(quor::report_usage_error(error, quor::settings_tool_program_description, err) ==
                        quor::exit_usage);
        QUOR_FUZZ_CHECK(error.what()[0] != '\0');
        return 0;
    }
    check_sound(arguments);
    // The second parse is not guarded, so rewritten words that are refused end the run as a
    // failure.
    const quor::settings_tool_arguments again = quor::parse_settings_tool_arguments(written(arguments));
    QUOR_FUZZ_CHECK(again.command == arguments.command && again.operands == arguments.operands);
    QUOR_FUZZ_CHECK(again.link.seed == arguments.link.seed && again.link.size == arguments.link.size &&
                    again.link.frames == arguments.link.frames);
    return 0;
}
