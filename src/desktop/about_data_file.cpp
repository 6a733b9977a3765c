/*
 * Reads the about box's data file into three fixed image blocks. Only whole blocks are copied,
 * from the start of the file, and the rest stay zero. Loading reports a missing or unreadable file
 * once and returns empty images; a short file is also reported once, but still yields whatever
 * whole blocks it holds.
 */
#include "desktop/about_data_file.h"

#include "storage/file_bytes.h"

#include <algorithm>
#include <string>

namespace quor {

about_images read_about_images(std::span<const std::uint8_t> bytes) {
    about_images images;
    for (auto& block : images.blocks) {
        // The offset comes from the count of blocks read so far, so block k starts at k × 9,216
        // bytes.
        const std::size_t offset = static_cast<std::size_t>(images.whole_blocks) * about_image_bytes;
        // Stops at the first block that does not fit. A 20,000-byte file fills blocks 0 and 1
        // (18,432 bytes) and leaves block 2 all zero.
        if (bytes.size() < offset + about_image_bytes) break;
        std::copy_n(bytes.begin() + static_cast<std::ptrdiff_t>(offset), about_image_bytes, block.begin());
        ++images.whole_blocks;
    }
    return images;
}

std::string short_about_data_message(std::size_t size) {
    return "Binary data file is too short: " + std::to_string(size) + " of " + std::to_string(about_data_file_bytes) +
           " bytes";
}

about_images load_about_data_file(const std::filesystem::path& program_dir, message_box& messages) {
    const file_read_result file = read_whole_file(program_dir / about_data_file_name);
    switch (file.status) {
        // These return default images: every block is zero and whole_blocks is 0.
        case file_read_status::missing: messages.show_message(missing_about_data_message); return {};
        case file_read_status::failed: messages.show_message(unreadable_about_data_message); return {};
        case file_read_status::read: break;
    }
    // The short file is reported but still read, so its whole blocks are shown.
    if (file.bytes.size() < about_data_file_bytes) messages.show_message(short_about_data_message(file.bytes.size()));
    return read_about_images(file.bytes);
}

}  // namespace quor
