#pragma once
// Every format the render tool writes, one row each: how OUT's name is
// recognised, how the usage and the manual name it, and what writes it.
// Adding a format is one row here and one frame_sink.

#include "export/frame_sink.h"
#include "export/render_arguments.h"

#include <memory>
#include <span>
#include <string>
#include <string_view>

namespace quor {

struct export_format {
    // The end of OUT's name that chooses this format, matched without regard
    // to case; "%d.png" stands for a name with a frame number.
    std::string_view name_ending;
    render_output kind;
    video_container container;  // with render_output::video
    bool every_frame;           // false: only the last frame is written
    std::string_view usage;     // how the usage line names it
    std::string_view manual;    // its paragraph in the manual page, in troff
    // Starts the output (nothing is in place under its name until finish()).
    std::unique_ptr<frame_sink> (*open)(const render_arguments& arguments, int frames_per_second);
};

std::span<const export_format> export_formats();

// The row for OUT's name; none when no row takes it.
const export_format* export_format_for(const render_arguments& arguments);

// "OUT: .png (the last frame), .gif, ..." for the usage.
std::string export_formats_usage();
// The formats' paragraphs for the manual page.
std::string export_formats_manual();

}  // namespace quor
