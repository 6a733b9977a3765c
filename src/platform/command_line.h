#pragma once
// What every program of ours does with its command line: `--help` prints the
// usage on standard output and exits 0, `--version` prints the name and
// version and exits 0, and a wrong argument prints what is wrong and the usage
// on standard error and exits 2.

#include "platform/integer_text.h"

#include <cstdint>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace quor {

inline constexpr int exit_usage = 2;

struct program_description {
    std::string_view name;   // as typed: "quorrings-render"
    std::string_view usage;  // lines starting "usage: ", each ending in a line feed
};

// Says what is wrong with the arguments.
class usage_error : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The arguments after the program's name, one at a time.
class argument_list {
public:
    argument_list(int argc, char** argv) : arguments_(argv + (argc > 0 ? 1 : 0), argv + (argc > 0 ? argc : 0)) {}
    explicit argument_list(std::vector<std::string> arguments) : arguments_(std::move(arguments)) {}

    bool at_end() const { return next_ >= arguments_.size(); }
    std::string_view next() { return arguments_.at(next_++); }
    // The value after `option`; usage_error when there is none.
    std::string_view value_of(std::string_view option);

private:
    std::vector<std::string> arguments_;
    std::size_t next_ = 0;
};

// The name of an option as typed, with one dash or two (XScreenSaver writes
// one, GNU style two): "-root" and "--root" are both "root". None for an
// operand: no dash, or a lone "-".
std::optional<std::string_view> option_name(std::string_view argument);

// --help (or -h) and --version are answered before anything else is read,
// wherever they stand: the exit code (0) once answered on `out`, none when
// neither is given.
std::optional<int> answer_standard_options(int argc, char** argv, const program_description& program,
                                           std::ostream& out);
// Prints "NAME: what\n" and the usage; returns the exit code for it.
int report_usage_error(const usage_error& error, const program_description& program, std::ostream& err);

// A whole decimal number that fits, written with digits and an optional minus; none for anything else.
inline std::optional<std::int64_t> whole_number(std::string_view text) {
    return parse_integer<std::int64_t>(text, {.plus_sign = false});
}

// This build's version, "1.0".
std::string_view program_version();

}  // namespace quor
