/*
 * Turns the render tool's command line into a render_arguments. Options and the three positional
 * names may come in any order, and a repeated option keeps its last value. The output name picks
 * the format and, for a frame-numbered name, the pattern. The frame rate and frame count depend on
 * the loaded setting, so they are worked out afterwards by render_frame_rate and then
 * render_frame_count, which needs that rate.
 */
#include "export/render_arguments.h"

#include "export/export_formats.h"

#include "session/player_options.h"
#include "session/setting_rules.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <vector>

namespace quor {

const std::string quorrings_render_usage =
    "usage: quorrings-render FILE NAME OUT [--size WxH] [--seed S] [--frames K | --seconds T]\n"
    "                        [--fps F] [--skip K] [--every K] [--pixel-size K] [--quiet]\n"
    "       quorrings-render (--help | --version)\n" +
    export_formats_usage() +
    "  defaults: --size 1280x720, --seed 1, --frames 300, --fps the setting's designed speed\n"
    "  when it fixes its speed, otherwise 60, --skip 0\n";

const program_description quorrings_render_program_description{"quorrings-render", quorrings_render_usage};

namespace {

constexpr std::int64_t most_frames = 100'000'000;  // a month at 60 frames per second

// Both bounds are inclusive, and the message names the option and its range.
std::int64_t whole_number_in(std::string_view option, std::string_view text, std::int64_t lowest,
                             std::int64_t highest) {
    const auto value = whole_number(text);
    if (!value || *value < lowest || *value > highest)
        throw usage_error(std::string(option) + " wants a whole number " + std::to_string(lowest) + ".." +
                          std::to_string(highest) + ", not " + std::string(text));
    return *value;
}

double seconds_from(std::string_view text) {
    double value = 0;
    // Only fixed notation is read, and all of the text must be used, so "1e3" or "2.5s" is
    // refused; !(value > 0) also turns away zero, negatives and NaN.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed);
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || !(value > 0) ||
        !std::isfinite(value))
        throw usage_error("--seconds wants a number of seconds above 0, such as 2.5, not " + std::string(text));
    return value;
}

void read_size(std::string_view text, render_arguments& result) {
    // The text is split at its first 'x': "1920x1080" gives 1920 and 1080. The bounds keep both
    // within int for the casts below.
    const std::size_t cross = text.find('x');
    const auto width = cross == std::string_view::npos ? std::nullopt : whole_number(text.substr(0, cross));
    const auto height = cross == std::string_view::npos ? std::nullopt : whole_number(text.substr(cross + 1));
    if (!width || !height || *width < 1 || *height < 1 || *width > largest_render_side || *height > largest_render_side)
        throw usage_error("--size wants WxH, each 1.." + std::to_string(largest_render_side) + ", not " +
                          std::string(text));
    result.width = static_cast<int>(*width);
    result.height = static_cast<int>(*height);
}

// "OUT wants a name ending in .png, .gif, ..., or a frame number such as frame_%04d.png".
std::string output_names() {
    std::vector<std::string_view> endings;
    for (const export_format& format : export_formats())
        if (!format.name_ending.starts_with("%d")) endings.push_back(format.name_ending);
    std::string names;
    for (std::size_t index = 0; index < endings.size(); ++index) {
        // Joins with commas and a final " or ": for endings .png, .gif and .mp4, index 1 adds ", "
        // and index 2 adds " or ".
        if (index > 0) names += index + 1 == endings.size() ? " or " : ", ";
        names += endings[index];
    }
    return "OUT wants a name ending in " + names + ", or a frame number such as frame_%04d.png";
}

// What to write follows the name of OUT.
void read_output_kind(render_arguments& result) {
    // Only the last part of OUT is parsed, so a '%' in a folder name does not count; a badly
    // formed number field throws here.
    const std::string file_name = result.output.filename().string();
    result.numbered_output = numbered_file_name::parse(file_name);
    // numbered_output is filled in first, so it is already part of the result handed to
    // export_format_for.
    result.format = export_format_for(result);
    // A numbered name that no format takes gets its own message, not the general list of endings.
    if (!result.format && result.numbered_output)
        throw usage_error("a frame-numbered name writes PNG pictures and ends in .png, not " + file_name);
    if (!result.format) throw usage_error(output_names() + ", not " + file_name);
    result.output_kind = result.format->kind;
    result.container = result.format->container;
}

}  // namespace

render_arguments parse_render_arguments(argument_list arguments) {
    render_arguments result;
    std::vector<std::string> positional;
    while (!arguments.at_end()) {
        const std::string_view argument = arguments.next();
        const std::optional<std::string_view> name = option_name(argument);
        if (!name) {
            positional.emplace_back(argument);
        } else if (name == "size") {
            read_size(arguments.value_of(argument), result);
        } else if (name == "seed") {
            result.seed =
                static_cast<std::uint32_t>(whole_number_in(argument, arguments.value_of(argument), 0, 4294967295));
        } else if (name == "frames") {
            result.frames = whole_number_in(argument, arguments.value_of(argument), 0, most_frames);
        } else if (name == "seconds") {
            result.seconds = seconds_from(arguments.value_of(argument));
        } else if (name == "fps") {
            result.frames_per_second =
                static_cast<int>(whole_number_in(argument, arguments.value_of(argument), 1, highest_render_frame_rate));
        } else if (name == "skip") {
            result.skip = whole_number_in(argument, arguments.value_of(argument), 0, most_frames);
        } else if (name == "every") {
            result.every = whole_number_in(argument, arguments.value_of(argument), 1, highest_render_frame_rate);
        } else if (name == "pixel-size") {
            result.pixel_size = pixel_size_argument(argument, arguments);
        } else if (name == "quiet") {
            result.quiet = true;
        } else {
            throw usage_error("unknown option " + std::string(argument));
        }
    }
    if (positional.size() != 3) throw usage_error("expected FILE NAME OUT");
    // This is checked after the loop, so it does not matter which of the two options came first.
    if (result.frames && result.seconds) throw usage_error("--frames and --seconds say the same: give one");
    result.settings_file = std::filesystem::path(positional[0]);
    result.name = positional[1];
    result.output = std::filesystem::path(positional[2]);
    // This needs OUT, so it runs only after the positional names are stored.
    read_output_kind(result);
    // A picture may have --frames 0, meaning nothing runs before it is taken. A --seconds value
    // that rounds to no frame can only be caught later, once the frame rate is known.
    if (result.frames == 0 && result.output_kind != render_output::picture)
        throw usage_error("an animation or a video wants --frames 1 or more");
    return result;
}

int render_frame_rate(const render_arguments& arguments, const settings_controls& form) {
    if (arguments.frames_per_second) return *arguments.frames_per_second;
    // Without a fixed speed the setting gives no rate, so 60 is used.
    if (!form.fix_speed.checked()) return unfixed_speed_frame_rate;
    // A setting may widen its speed bar's range past any rate worth writing.
    return std::min(designed_speed(form), highest_render_frame_rate);
}

std::int64_t render_frame_count(const render_arguments& arguments, int frames_per_second) {
    // --frames wins over --seconds, and parse_render_arguments never lets both through; with
    // neither, 300 is used.
    std::int64_t frames = default_render_frames;
    if (arguments.frames) {
        frames = *arguments.frames;
    } else if (arguments.seconds) {
        const double exact = *arguments.seconds * frames_per_second;
        // Checking before rounding keeps llround's input well within std::int64_t.
        if (exact > double(most_frames))
            throw usage_error("--seconds gives more than " + std::to_string(most_frames) + " frames");
        // --seconds 2.5 at 60 frames per second gives 150 frames; 0.001 s gives 0.06, which rounds
        // to 0.
        frames = std::llround(exact);
    }
    if (frames < 1 && arguments.output_kind != render_output::picture)
        throw usage_error("--seconds gives no frame at " + std::to_string(frames_per_second) + " frames per second");
    return frames;
}

}  // namespace quor
