/*
 * The index and range errors carry fixed texts; the conversion error quotes the rejected text,
 * e.g. 12a gives '12a' is not a valid integer value.
 */
#include "engine/control_error.h"

namespace quor {

list_index_error::list_index_error() : control_error("List index out of bounds") {}

scroll_bar_range_error::scroll_bar_range_error() : control_error("Scrollbar property out of range") {}

namespace {

std::string conversion_message(std::string_view text) {
    std::string message = "'";
    message.append(text);
    message.append("' is not a valid integer value");
    return message;
}

}  // namespace

integer_conversion_error::integer_conversion_error(std::string_view text) : control_error(conversion_message(text)) {}

int text_to_integer(std::string_view text) {
    // An empty result from parse_integer turns into the throw.
    if (auto value = parse_integer(text)) return *value;
    throw integer_conversion_error(text);
}

}  // namespace quor
