/*
 * Loads the named setting and derives the frame rate and count from it. It then runs an animation
 * session at the source size for the pixel size, enlarging each picture to the requested size when
 * K is above 1. The skipped steps, then each every-th step, are handed to the frame sink the
 * output format opens. The sink is finished before the progress line ends, and a termination
 * signal is checked on every step.
 */
#include "export/render_job.h"

#include "export/export_formats.h"
#include "export/progress_line.h"
#include "platform/stderr_message_box.h"
#include "platform/termination_signals.h"
#include "render/enlarged_picture.h"
#include "session/animation_session.h"
#include "session/named_setting.h"

#include <unistd.h>

#include <chrono>
#include <iostream>
#include <memory>

namespace quor {

namespace {

// Viewers show a frame of under 2/100 s for 1/10 s.
constexpr int fastest_gif_frame_rate = 50;

}  // namespace

void run_render_job(const render_arguments& arguments, const file_locations& locations) {
    // Messages of the engine (a missing palette) are worth seeing but do not stop the frames.
    stderr_message_box messages("quorrings-render: ", false);
    settings_controls form;
    animation_palette palette(messages);
    palette.set_palette_dir(locations);
    apply_named_setting(form, palette, arguments.settings_file, arguments.name, messages);
    // The rate comes first because the frame count for --seconds depends on it.
    const int frames_per_second = render_frame_rate(arguments, form);
    const std::int64_t frames = render_frame_count(arguments, frames_per_second);
    // This is only a note on standard error; the frames are still written at the requested rate.
    if (arguments.output_kind == render_output::animated_gif && frames_per_second > fastest_gif_frame_rate)
        std::cerr << "quorrings-render: note: at " << frames_per_second
                  << " frames per second most GIF viewers slow down some frames; --fps " << fastest_gif_frame_rate
                  << " or less plays at its own speed everywhere\n";

    random_generators random(arguments.seed);
    steady_tick_clock clock;
    const int k = arguments.pixel_size;
    animation_session session({form, palette, random, messages, clock},
                              enlarged_picture::source_side(arguments.width, k),
                              enlarged_picture::source_side(arguments.height, k));
    enlarged_picture enlarged;
    enlarged.resize(arguments.width, arguments.height, k);
    // Each picture at the size asked for.
    const auto picture = [&]() -> session_picture {
        const session_picture drawn = session.picture();
        // At pixel size 1 the session's picture is used directly, with no copy into the enlarged
        // buffer.
        if (k == 1) return drawn;
        return {enlarged.image(), drawn.colours, drawn.pixels_version, drawn.palette_version,
                enlarged.enlarge(drawn.pixels, drawn.drawn)};
    };
    const termination_signals interruption(blocking_calls::interrupted);
    // The signal handling is set up before the output is opened, so everything the output starts
    // is already covered by an interruption.
    const std::unique_ptr<frame_sink> output = arguments.format->open(arguments, frames_per_second);

    // A picture is the last frame; everything else takes every frame after the skipped ones.
    const bool every_frame = arguments.format->every_frame;
    // With skip 10, frames 3 and every 2, this runs 16 steps and writes the frames at steps 12, 14
    // and 16.
    const std::int64_t steps = arguments.skip + frames * arguments.every;
    // The progress line counts engine steps, skipped ones included. It is shown only when not
    // quiet and standard error is a terminal; otherwise show and end do nothing.
    progress_line progress(!arguments.quiet && ::isatty(STDERR_FILENO) ? stderr : nullptr, steps);
    const auto start = std::chrono::steady_clock::now();
    for (std::int64_t step = 1; step <= steps; ++step) {
        termination_signals::throw_if_received();
        session.step();
        if (every_frame && step > arguments.skip && (step - arguments.skip) % arguments.every == 0)
            output->add_frame(picture());
        progress.show(step, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    // A picture is taken once, after all the steps have run.
    if (!every_frame) output->add_frame(picture());
    output->finish();
    progress.end();
}

}  // namespace quor
