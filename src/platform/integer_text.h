#pragma once
// Integers read from text. Every reader of a number in the program goes
// through here; where stored formats differ (a configuration value, a time
// box, a command line) the difference is one named switch below, so the rules
// can be read side by side.
//
// Without switches: an optional sign ('+' or '-') and decimal digits, nothing
// else: no blank, no second sign, no empty text. A value outside the type's
// range is refused.

#include <cstdint>
#include <limits>
#include <optional>
#include <string_view>

namespace quor {

struct integer_format {
    bool plus_sign = true;        // '+' may come before the digits ('-' always may)
    bool leading_blanks = false;  // spaces and tabs before the sign are skipped
    bool dollar_hex = false;      // '$' after the sign: hexadecimal digits follow
    bool leading_digits = false;  // the digits at the start count; whatever follows them is ignored
    bool saturate = false;        // beyond the type's range: the nearer limit instead of none
};

namespace detail {
// The magnitude and sign read, or none; the magnitude saturates at 2^64 - 1.
struct read_integer {
    bool negative = false;
    std::uint64_t magnitude = 0;
    bool overflowed = false;
};
std::optional<read_integer> read_integer_text(std::string_view text, const integer_format& format);
}  // namespace detail

template <typename Integer = int>
std::optional<Integer> parse_integer(std::string_view text, const integer_format& format = {}) {
    static_assert(std::numeric_limits<Integer>::is_integer && std::numeric_limits<Integer>::is_signed);
    const auto read = detail::read_integer_text(text, format);
    if (!read) return std::nullopt;
    // |min| is one more than max.
    const std::uint64_t limit =
        static_cast<std::uint64_t>(std::numeric_limits<Integer>::max()) + (read->negative ? 1u : 0u);
    if (read->overflowed || read->magnitude > limit) {
        if (!format.saturate) return std::nullopt;
        return read->negative ? std::numeric_limits<Integer>::min() : std::numeric_limits<Integer>::max();
    }
    if (!read->negative) return static_cast<Integer>(read->magnitude);
    return read->magnitude == limit ? std::numeric_limits<Integer>::min()
                                    : static_cast<Integer>(-static_cast<Integer>(read->magnitude));
}

}  // namespace quor
