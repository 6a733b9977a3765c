/*
 * Writes the GIF through a staged_file that is committed only in finish, rewording each gif_error
 * as a staged_file_error naming the target.
 */
#include "export/gif_file.h"

namespace quor {

namespace {

staged_file_error cannot_write(const staged_file& file, const gif_error& error) {
    return staged_file_error(file.target().string() + ": cannot be written (" + error.what() + ")");
}

// Lets the constructor's member initialiser throw staged_file_error; file_ is declared before
// recording_, so its stream already exists.
gif_recording start_recording(staged_file& file, int width, int height, int frames_per_second) {
    try {
        return gif_recording(file.stream(), width, height, frames_per_second);
    } catch (const gif_error& error) {
        throw cannot_write(file, error);
    }
}

}  // namespace

gif_file::gif_file(const std::filesystem::path& target, int width, int height, int frames_per_second)
    : file_(target), recording_(start_recording(file_, width, height, frames_per_second)) {}

void gif_file::add_frame(const session_picture& picture) {
    try {
        recording_.add_frame(picture.pixels, picture.colours);
    } catch (const gif_error& error) {
        throw cannot_write(file_, error);
    }
}

void gif_file::finish() {
    try {
        recording_.finish();
    } catch (const gif_error& error) {
        throw cannot_write(file_, error);
    }
    // Reached only after the recording finished without throwing.
    file_.commit();
}

}  // namespace quor
