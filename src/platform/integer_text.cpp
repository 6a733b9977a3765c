/*
 * Scans a number's text once from left to right under integer_format's switches, returning the
 * sign and magnitude for parse_integer to check against its type's range.
 */
#include "platform/integer_text.h"

namespace quor::detail {

namespace {

// -1 means not a digit: starting at base makes any unmatched character fail the value < base test,
// and letters count only in base 16.
int digit_value(char c, int base) {
    int value = base;
    if (c >= '0' && c <= '9') value = c - '0';
    if (base == 16 && c >= 'a' && c <= 'f') value = c - 'a' + 10;
    if (base == 16 && c >= 'A' && c <= 'F') value = c - 'A' + 10;
    return value < base ? value : -1;
}

}  // namespace

std::optional<read_integer> read_integer_text(std::string_view text, const integer_format& format) {
    std::size_t at = 0;
    if (format.leading_blanks)
        while (at < text.size() && (text[at] == ' ' || text[at] == '\t')) ++at;
    read_integer result;
    if (at < text.size() && (text[at] == '-' || (format.plus_sign && text[at] == '+')))
        result.negative = text[at++] == '-';
    int base = 10;
    if (format.dollar_hex && at < text.size() && text[at] == '$') {
        base = 16;
        ++at;
    }
    const std::size_t first_digit = at;
    for (; at < text.size(); ++at) {
        const int digit = digit_value(text[at], base);
        if (digit < 0) break;
        const std::uint64_t next =
            result.magnitude * static_cast<std::uint64_t>(base) + static_cast<std::uint64_t>(digit);
        // Checked before storing: when magnitude*base+digit would pass 2^64-1, the flag is set and
        // the magnitude is not updated, while scanning still consumes the remaining digits.
        if (result.magnitude > (UINT64_MAX - static_cast<std::uint64_t>(digit)) / static_cast<std::uint64_t>(base))
            result.overflowed = true;
        else
            result.magnitude = next;
    }
    // Text with no digits, such as "", "-" or "$", is refused even with leading_digits; "12x" is
    // refused unless leading_digits is set, which gives 12.
    if (at == first_digit) return std::nullopt;
    if (at != text.size() && !format.leading_digits) return std::nullopt;
    return result;
}

}  // namespace quor::detail
