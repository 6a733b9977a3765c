// Reads arbitrary arguments as the command line of `quorrings-render`, as its
// main does: --help and --version first, then the arguments parsed or refused
// with a usage error. A command line that parses stays within the tool's
// limits, gives a frame count or a usage error at every frame rate, names its
// numbered files, and written out again it parses to the same.

#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "engine/settings_controls.h"
#include "export/export_formats.h"
#include "export/render_arguments.h"
#include "fuzz_arguments.h"
#include "fuzz_check.h"
#include "render/enlarged_picture.h"
#include "session/player_options.h"

namespace {

// to_chars with a format but no precision gives the shortest text that reads back as exactly this
// double. Fixed notation of the largest double needs about 309 integer digits, which fits in 400
// characters.
std::string exact_seconds(double seconds) {
    char text[400];
    const auto result = std::to_chars(text, text + sizeof text, seconds, std::chars_format::fixed);
    QUOR_FUZZ_CHECK(result.ec == std::errc());
    return std::string(text, result.ptr);
}

// The three positionals come first in their order. Size, seed, skip, every and pixel size are
// always written. output_kind, container, format and numbered_output are not written, so
// check_same expects them to be derived again from the written words.
std::vector<std::string> written(const quor::render_arguments& arguments) {
    std::vector<std::string> words = {arguments.settings_file.string(),
                                      arguments.name,
                                      arguments.output.string(),
                                      "--size",
                                      std::to_string(arguments.width) + "x" + std::to_string(arguments.height),
                                      "-seed",
                                      std::to_string(arguments.seed)};
    if (arguments.frames) words.insert(words.end(), {"--frames", std::to_string(*arguments.frames)});
    if (arguments.seconds) words.insert(words.end(), {"--seconds", exact_seconds(*arguments.seconds)});
    if (arguments.frames_per_second) words.insert(words.end(), {"--fps", std::to_string(*arguments.frames_per_second)});
    words.insert(words.end(), {"--skip", std::to_string(arguments.skip), "--every", std::to_string(arguments.every),
                               "--pixel-size", std::to_string(arguments.pixel_size)});
    if (arguments.quiet) words.push_back("--quiet");
    return words;
}

// Two numbering patterns are compared through one sample name, frame 123, instead of their
// insides.
void check_same(const quor::render_arguments& a, const quor::render_arguments& b) {
    QUOR_FUZZ_CHECK(a.settings_file == b.settings_file && a.name == b.name && a.output == b.output);
    QUOR_FUZZ_CHECK(a.output_kind == b.output_kind && a.container == b.container && a.format == b.format);
    QUOR_FUZZ_CHECK(a.numbered_output.has_value() == b.numbered_output.has_value());
    if (a.numbered_output) QUOR_FUZZ_CHECK(a.numbered_output->name_of(123) == b.numbered_output->name_of(123));
    QUOR_FUZZ_CHECK(a.width == b.width && a.height == b.height && a.seed == b.seed);
    QUOR_FUZZ_CHECK(a.frames == b.frames && a.seconds == b.seconds && a.frames_per_second == b.frames_per_second);
    QUOR_FUZZ_CHECK(a.skip == b.skip && a.pixel_size == b.pixel_size && a.every == b.every && a.quiet == b.quiet);
}

// Checks the parsed values against the tool's limits: sides, exclusive frames and seconds, a
// finite positive duration, skip and every, and the pixel size.
void check_within_limits(const quor::render_arguments& arguments) {
    QUOR_FUZZ_CHECK(arguments.width >= 1 && arguments.width <= quor::largest_render_side);
    QUOR_FUZZ_CHECK(arguments.height >= 1 && arguments.height <= quor::largest_render_side);
    QUOR_FUZZ_CHECK(!(arguments.frames && arguments.seconds));
    if (arguments.seconds) QUOR_FUZZ_CHECK(*arguments.seconds > 0 && std::isfinite(*arguments.seconds));
    QUOR_FUZZ_CHECK(arguments.skip >= 0 && arguments.every >= 1);
    QUOR_FUZZ_CHECK(arguments.pixel_size >= 1 && arguments.pixel_size <= quor::largest_pixel_size);
    // A pixel size that leaves the picture no source column at this width must have been refused
    // by the parser.
    QUOR_FUZZ_CHECK(quor::enlarged_picture::source_side(arguments.width, arguments.pixel_size) >= 1);
    QUOR_FUZZ_CHECK(arguments.format != nullptr && arguments.format->kind == arguments.output_kind);
    // Numbered names exist exactly when the output is a picture sequence.
    QUOR_FUZZ_CHECK(arguments.numbered_output.has_value() ==
                    (arguments.output_kind == quor::render_output::picture_sequence));
    if (arguments.numbered_output) {
        // 100,000,000 has nine digits, so a numbering pattern with fewer fixed places must still
        // contain the whole number.
        for (const std::int64_t number : {std::int64_t{0}, std::int64_t{7}, std::int64_t{100'000'000}}) {
            const std::string name = arguments.numbered_output->name_of(number);
            QUOR_FUZZ_CHECK(name.find(std::to_string(number)) != std::string::npos);
        }
    }
}

// The designed rate comes from a fresh settings form and must lie within 1 to
// highest_render_frame_rate. At rate 1, the designed rate and the highest rate, a count must come
// out as a frame total or as a usage error with a message.
void check_frame_counts(const quor::render_arguments& arguments) {
    const quor::settings_controls form;
    const int designed = quor::render_frame_rate(arguments, form);
    QUOR_FUZZ_CHECK(designed >= 1 && designed <= quor::highest_render_frame_rate);
    for (const int rate : {1, designed, quor::highest_render_frame_rate}) {
        try {
            const std::int64_t frames = quor::render_frame_count(arguments, rate);
            // A single picture may need no frames, while animated and sequence output need at
            // least one.
            QUOR_FUZZ_CHECK(frames >= (arguments.output_kind == quor::render_output::picture ? 0 : 1));
        } catch (const quor::usage_error& error) {
            QUOR_FUZZ_CHECK(error.what()[0] != '\0');
        }
    }
}

}  // namespace

// Unlike the program's fuzzer, this one does not check the --help or --version text.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::vector<std::string> words = fuzz_arguments(data, size);
    fuzz_argv command_line(words);
    std::ostringstream out;
    if (quor::answer_standard_options(command_line.argc(), command_line.argv(),
                                      quor::quorrings_render_program_description, out))
        return 0;
    quor::render_arguments arguments;
    try {
        arguments = quor::parse_render_arguments(quor::argument_list(command_line.argc(), command_line.argv()));
    } catch (const quor::usage_error& error) {
        std::ostringstream err;
        QUOR_FUZZ_CHECK(quor::report_usage_error(error, quor::quorrings_render_program_description, err) ==
                        quor::exit_usage);
        QUOR_FUZZ_CHECK(error.what()[0] != '\0');
        return 0;
    }
    // The limits are checked before frame counts, so render_frame_count only sees arguments the
    // parser passed.
    check_within_limits(arguments);
    check_frame_counts(arguments);
    // An unguarded second parse: the rewritten words must parse, and to the same values.
    check_same(arguments, quor::parse_render_arguments(quor::argument_list(written(arguments))));
    return 0;
}
