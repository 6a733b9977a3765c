/*
 * Each encoder holds its own giflib handle whose writes land in whatever vector output_ points to;
 * encode points it at the caller's buffer, emits one image's records there, and points it back to
 * nothing.
 */
#include "export/gif_image_encoder.h"

#include <gif_lib.h>

#include <algorithm>
#include <cstring>
#include <string>

namespace quor {

std::string gif_error_text(int code) {
    const char* text = GifErrorString(code);
    // A null text falls back to the number.
    return text ? text : "GIF error " + std::to_string(code);
}

namespace {

int append_to_output(GifFileType* gif, const GifByteType* bytes, int count) {
    // UserData is the address of output_, so retargeting output_ redirects giflib's writes; while
    // it is null, bytes are dropped.
    auto* output = *static_cast<std::vector<std::uint8_t>**>(gif->UserData);
    if (output != nullptr) output->insert(output->end(), bytes, bytes + count);
    // Returns the full count even when discarding, so giflib never sees a failed write.
    return count;
}

}  // namespace

gif_image_encoder::gif_image_encoder(int width, int height) : row_(static_cast<std::size_t>(std::max(width, 1))) {
    int error = 0;
    gif_ = EGifOpen(&output_, append_to_output, &error);
    if (gif_ == nullptr) throw gif_error(gif_error_text(error));
    colour_map_ = GifMakeMapObject(palette_size, nullptr);
    // giflib takes images only after a screen; this one's bytes go nowhere.
    if (colour_map_ == nullptr || EGifPutScreenDesc(gif_, width, height, 8, 0, nullptr) == GIF_ERROR) {
        // Without a map giflib set no error, so out-of-memory is named instead.
        const int code = colour_map_ == nullptr ? E_GIF_ERR_NOT_ENOUGH_MEM : gif_->Error;
        release();
        throw gif_error(gif_error_text(code));
    }
}

gif_image_encoder::~gif_image_encoder() { release(); }

void gif_image_encoder::release() {
    // Cleared first, so whatever EGifCloseFile writes goes nowhere.
    output_ = nullptr;
    if (gif_ != nullptr) {
        int ignored = 0;
        EGifCloseFile(gif_, &ignored);
        gif_ = nullptr;
    }
    if (colour_map_ != nullptr) {
        GifFreeMapObject(colour_map_);
        colour_map_ = nullptr;
    }
}

void gif_image_encoder::check(int result) const {
    if (result == GIF_ERROR) throw gif_error(gif_error_text(gif_->Error));
}

void gif_image_encoder::encode(const index_image& image, point place, const colour_table& colours, int delay,
                               std::vector<std::uint8_t>& bytes) {
    bytes.clear();
    output_ = &bytes;
    GraphicsControlBlock control{DISPOSE_DO_NOT, false, delay, NO_TRANSPARENT_COLOR};
    GifByteType control_bytes[4];
    const auto control_size = EGifGCBToExtension(&control, control_bytes);
    check(EGifPutExtension(gif_, GRAPHICS_EXT_FUNC_CODE, static_cast<int>(control_size), control_bytes));

    // 0xRRGGBB split into bytes; the map is rewritten in full for each image.
    for (int i = 0; i < palette_size; ++i)
        colour_map_->Colors[i] = {GifByteType(colours[i] >> 16), GifByteType(colours[i] >> 8), GifByteType(colours[i])};
    check(EGifPutImageDesc(gif_, place.x, place.y, image.width, image.height, false, colour_map_));
    for (int y = 0; y < image.height; ++y) {
        // Copied row by row from a strided image into row_, as EGifPutLine may write to the line
        // it is given.
        std::memcpy(row_.data(), image.pixels + y * image.stride, static_cast<std::size_t>(image.width));
        check(EGifPutLine(gif_, row_.data(), image.width));
    }
    output_ = nullptr;
}

}  // namespace quor
