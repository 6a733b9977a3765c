/*
 * Writes messages to standard error. Each is flattened by one_line into a single line behind the
 * given start and a kind word. Every question is answered with the fixed answer given at
 * construction.
 */
#include "platform/stderr_message_box.h"

#include <algorithm>
#include <cstdio>

namespace quor {

std::string one_line(std::string_view text) {
    std::string line;
    line.reserve(text.size());
    std::size_t start = 0;
    // The <= makes the piece after the last break count; e.g. "a\r\n  b \n" gives "a", an empty
    // piece between CR and LF, "b" and a final empty piece, so the result is "a / b".
    while (start <= text.size()) {
        const std::size_t end = std::min(text.find_first_of("\r\n", start), text.size());
        std::string_view piece = text.substr(start, end - start);
        const std::size_t first = piece.find_first_not_of(" \t");
        if (first != std::string_view::npos) {
            // Cuts blanks at both ends of the piece; a piece of only blanks was already skipped
            // because first is npos.
            piece = piece.substr(first, piece.find_last_not_of(" \t") + 1 - first);
            if (!line.empty()) line += " / ";
            line += piece;
        }
        start = end + 1;
    }
    return line;
}

stderr_message_box::stderr_message_box(std::string line_start, bool answer)
    : line_start_(std::move(line_start)), answer_(answer) {}

void stderr_message_box::write_line(std::string_view kind, std::string_view text) const {
    // One write for the whole line, so that lines of other writers never cut into it.
    const std::string line = line_start_ + std::string(kind) + ": " + one_line(text) + "\n";
    std::fwrite(line.data(), 1, line.size(), stderr);
    std::fflush(stderr);
}

void stderr_message_box::show_message(std::string_view text) { write_line("message", text); }

bool stderr_message_box::ask_yes_no(std::string_view text) {
    // The answer is written into the line so that a log shows what was decided for the user.
    write_line(answer_ ? "question answered Yes" : "question answered No", text);
    return answer_;
}

}  // namespace quor
