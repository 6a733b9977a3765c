/*
 * Reads the command line the same way for every program. An option's name is split from its one or
 * two dashes. `--help`, `-h` and `--version` are answered on the given stream before anything else
 * is parsed. A usage_error becomes the program's name, the message and the usage on the error
 * stream, with exit code 2.
 */
#include "platform/command_line.h"

namespace quor {

std::string_view argument_list::value_of(std::string_view option) {
    if (at_end()) throw usage_error(std::string(option) + " needs a value");
    return next();
}

std::optional<std::string_view> option_name(std::string_view argument) {
    // A lone "-" or anything without a leading dash is an operand; "--" gives an empty name, and
    // "---x" gives "-x".
    if (argument.size() < 2 || argument.front() != '-') return std::nullopt;
    return argument.substr(argument.starts_with("--") ? 2 : 1);
}

std::optional<int> answer_standard_options(int argc, char** argv, const program_description& program,
                                           std::ostream& out) {
    for (int index = 1; index < argc; ++index) {
        const std::optional<std::string_view> name = option_name(argv[index]);
        // An operand's nullopt never equals a string, so it is passed over; the first of help or
        // version wins, e.g. "prog --version --help" prints only the version.
        if (name == "help" || name == "h") {
            out << program.usage;
        } else if (name == "version") {
            out << program.name << ' ' << program_version() << '\n';
        } else {
            continue;
        }
        out.flush();
        return 0;
    }
    return std::nullopt;
}

int report_usage_error(const usage_error& error, const program_description& program, std::ostream& err) {
    err << program.name << ": " << error.what() << '\n' << program.usage;
    err.flush();
    return exit_usage;
}

std::string_view program_version() { return QUORRINGS_VERSION; }

}  // namespace quor
