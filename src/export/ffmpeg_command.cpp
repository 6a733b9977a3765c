/*
 * Builds the argument list for one ffmpeg run: the input options describe headerless raw frames on
 * standard input, then the codec, pixel format and muxer options follow from the container, and
 * the output path comes last.
 */
#include "export/ffmpeg_command.h"

#include <bit>

namespace quor {

std::vector<std::string> ffmpeg_command(video_container container, int width, int height, int frames_per_second,
                                        const std::filesystem::path& output) {
    // 0xffRRGGBB as bytes in memory.
    const char* const pixel_format = std::endian::native == std::endian::little ? "bgra" : "argb";
    // The input size must equal the frames written, as raw video has no header; each frame is
    // width times height times four bytes.
    std::vector<std::string> command{"ffmpeg",
                                     "-hide_banner",
                                     "-nostats",
                                     "-loglevel",
                                     "error",
                                     "-f",
                                     "rawvideo",
                                     "-pixel_format",
                                     pixel_format,
                                     "-video_size",
                                     std::to_string(width) + "x" + std::to_string(height),
                                     "-framerate",
                                     std::to_string(frames_per_second),
                                     "-i",
                                     "pipe:0"};
    if (container == video_container::webm) {
        // Constant quality; rows in parallel, or VP9 takes its time.
        command.insert(command.end(), {"-c:v", "libvpx-vp9", "-crf", "32", "-b:v", "0", "-row-mt", "1"});
    } else {
        // H.264 at CRF 18 serves both .mp4 and .mkv.
        command.insert(command.end(), {"-c:v", "libx264", "-preset", "medium", "-crf", "18"});
    }
    // Placed after the input, so it sets the encoded format, not the one read.
    command.insert(command.end(), {"-pix_fmt", "yuv420p"});
    switch (container) {
        case video_container::mp4:
            // The index first, so that a browser plays while it loads.
            command.insert(command.end(), {"-movflags", "+faststart", "-f", "mp4"});
            break;
        case video_container::webm: command.insert(command.end(), {"-f", "webm"}); break;
        case video_container::mkv: command.insert(command.end(), {"-f", "matroska"}); break;
    }
    // -y overwrites an existing output without asking.
    command.insert(command.end(), {"-y", output.string()});
    return command;
}

}  // namespace quor
