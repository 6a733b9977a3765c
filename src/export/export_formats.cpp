/*
 * A constant table holds one row per output format, and every function here reads it:
 * export_format_for picks the row for OUT's name, export_formats_usage and export_formats_manual
 * build help text from it, and the chosen row's open function makes the frame_sink that writes the
 * frames.
 */
#include "export/export_formats.h"

#include "engine/text_case.h"
#include "export/gif_file.h"
#include "export/png_files.h"
#include "export/video_file.h"

namespace quor {

namespace {

// One picture needs no frame rate, so the parameter is unnamed.
std::unique_ptr<frame_sink> open_picture(const render_arguments& arguments, int) {
    return std::make_unique<png_picture_file>(arguments.output);
}

std::unique_ptr<frame_sink> open_gif(const render_arguments& arguments, int frames_per_second) {
    return std::make_unique<gif_file>(arguments.output, arguments.width, arguments.height, frames_per_second);
}

std::unique_ptr<frame_sink> open_video(const render_arguments& arguments, int frames_per_second) {
    return std::make_unique<video_file>(arguments.output, arguments.container, arguments.width, arguments.height,
                                        frames_per_second);
}

// Dereferences numbered_output unchecked; export_format_for gives this row only when it holds a
// value.
std::unique_ptr<frame_sink> open_sequence(const render_arguments& arguments, int) {
    return std::make_unique<png_sequence>(arguments.output.parent_path(), *arguments.numbered_output);
}

// The paragraph for all three video rows, held once so the .webm and .mkv rows can leave theirs
// empty.
constexpr std::string_view video_manual =
    ".TP\n"
    ".IR *.mp4 \", \" *.webm \", \" *.mkv\n"
    "a video, made by\n"
    ".BR ffmpeg (1),\n"
    "which must be installed: H.264 in\n"
    ".B .mp4\n"
    "and\n"
    ".BR .mkv ,\n"
    "VP9 in\n"
    ".BR .webm ,\n"
    "all in yuv420p, which needs even sides, so an odd width or height gets one\n"
    "black column or row more;\n";

// The three video rows share one paragraph, written with the first.
constexpr export_format formats[] = {
    {".png", render_output::picture, video_container::mp4, false, ".png (the last frame)",
     ".TP\n"
     ".I *.png\n"
     "one picture, the last frame;\n",
     open_picture},
    {".gif", render_output::animated_gif, video_container::mp4, true, ".gif",
     ".TP\n"
     ".I *.gif\n"
     "an animated GIF of the frames that loops forever. Each frame carries the\n"
     "palette of its moment as its own colour table, so every colour is exact; after\n"
     "the first frame only the rectangle whose colours changed is stored. Most GIF\n"
     "viewers show a frame of less than 2/100 s for 1/10 s, so above 50 frames per\n"
     "second a note says so;\n",
     open_gif},
    {".mp4", render_output::video, video_container::mp4, true, ".mp4", video_manual, open_video},
    {".webm", render_output::video, video_container::webm, true, ".webm", "", open_video},
    {".mkv", render_output::video, video_container::mkv, true, ".mkv", "", open_video},
    {"%d.png", render_output::picture_sequence, video_container::mp4, true, "frame_%04d.png (every frame)",
     ".TP\n"
     "a name with a printf\\-style frame number, such as \\fIframe_%04d.png\\fR\n"
     "one PNG picture for each frame, numbered from 1. Only\n"
     ".B %d\n"
     "is taken, with an optional\n"
     ".B 0\n"
     "flag and width;\n"
     ".B %%\n"
     "is a percent sign.\n",
     open_sequence},
};

}  // namespace

std::span<const export_format> export_formats() { return formats; }

const export_format* export_format_for(const render_arguments& arguments) {
    // The extension keeps its dot, so for "Out.MP4" it is ".MP4", matched against the upper-cased
    // endings.
    const std::string extension = to_upper(arguments.output.extension().string());
    for (const export_format& format : formats) {
        const bool numbered = format.name_ending.starts_with("%d");
        // For "%d.png" only ".png" is compared.
        const std::string_view ending = numbered ? format.name_ending.substr(2) : format.name_ending;
        // A name parsed as numbered takes only the sequence row, any other only the plain .png
        // row.
        if (numbered == arguments.numbered_output.has_value() && extension == to_upper(ending)) return &format;
    }
    return nullptr;
}

std::string export_formats_usage() {
    std::string usage = "  OUT: ";
    for (std::size_t row = 0; row < std::size(formats); ++row) {
        // With six rows the separators run ", " four times and ", or " before the last usage.
        if (row > 0) usage += row + 1 == std::size(formats) ? ", or " : ", ";
        usage += formats[row].usage;
    }
    return usage + "\n";
}

std::string export_formats_manual() {
    std::string manual;
    // The .webm and .mkv rows add nothing, so the video paragraph appears once.
    for (const export_format& format : formats) manual += format.manual;
    return manual;
}

}  // namespace quor
