#pragma once
// The command line of `quorrings-render`: which setting, what to write, and
// how many of the engine's frames, at what rate.

#include "engine/settings_controls.h"
#include "platform/command_line.h"
#include "export/numbered_file_name.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace quor {

// The usage, with the formats' line made from their table.
extern const std::string quorrings_render_usage;
extern const program_description quorrings_render_program_description;

inline constexpr int largest_render_side = 16384;       // pixels; keeps the buffers within reason
inline constexpr int highest_render_frame_rate = 1000;  // frames per second
inline constexpr std::int64_t default_render_frames = 300;
inline constexpr int unfixed_speed_frame_rate = 60;  // frames per second

enum class render_output {
    picture,  // one PNG: the last frame
    animated_gif,
    video,             // through ffmpeg
    picture_sequence,  // one PNG per frame, named by a frame number
};

enum class video_container { mp4, webm, mkv };

struct export_format;

struct render_arguments {
    std::filesystem::path settings_file;
    std::string name;
    std::filesystem::path output;
    render_output output_kind = render_output::picture;
    video_container container = video_container::mp4;   // with render_output::video
    std::optional<numbered_file_name> numbered_output;  // with render_output::picture_sequence
    const export_format* format = nullptr;              // the row of the formats' table OUT's name chose
    int width = 1280;
    int height = 720;
    std::uint32_t seed = 1;
    std::optional<std::int64_t> frames;    // --frames
    std::optional<double> seconds;         // --seconds
    std::optional<int> frames_per_second;  // --fps
    std::int64_t skip = 0;                 // frames run before the first one written
    int pixel_size = 1;                    // the animation drawn at 1/K of the size and written K times larger
    std::int64_t every = 1;                // one frame written for this many of the engine's
    bool quiet = false;
};

// Throws usage_error, also for an animation of --frames 0. --help and
// --version are the caller's, before this.
render_arguments parse_render_arguments(argument_list arguments);

// --fps, or else the setting's designed speed (at most the highest rate) when
// it fixes its speed, or else 60.
int render_frame_rate(const render_arguments& arguments, const settings_controls& form);

// The frames written (for a picture: run before it is taken): --frames, or
// --seconds at `frames_per_second` rounded, or 300. Throws usage_error when
// --seconds gives an animation no frame.
std::int64_t render_frame_count(const render_arguments& arguments, int frames_per_second);

}  // namespace quor
