#include "export/png_files.h"

#include <png.h>

#include <csetjmp>
#include <cstdio>

namespace quor {

namespace {

void write_and_commit(staged_file& file, const std::vector<std::uint8_t>& bytes) {
    if (bytes.empty()) throw staged_file_error(file.target().string() + ": cannot be written (no picture)");
    std::fwrite(bytes.data(), 1, bytes.size(), file.stream());
    // A short write shows in the stream's error, which commit reports.
    file.commit();
}

}  // namespace

std::vector<std::uint8_t> png_bytes(const index_image& picture, const colour_table& colours) {
    std::vector<std::uint32_t> row(static_cast<std::size_t>(picture.width));
    std::vector<std::uint8_t> encoded;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        return {};
    }
    // libpng reports its errors by a jump back here; nothing on the way owns anything.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return {};
    }
    png_set_write_fn(
        png, &encoded,
        [](png_structp out, png_bytep data, png_size_t size) {
            auto* bytes = static_cast<std::vector<std::uint8_t>*>(png_get_io_ptr(out));
            bytes->insert(bytes->end(), data, data + size);
        },
        nullptr);
    png_set_IHDR(png, info, static_cast<png_uint_32>(picture.width), static_cast<png_uint_32>(picture.height), 8,
                 PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_BASE, PNG_FILTER_TYPE_BASE);
    // 100 dots an inch, and libpng's own compression: the bytes the program
    // has always written for the same frame.
    png_set_pHYs(png, info, 3937, 3937, PNG_RESOLUTION_METER);
    png_write_info(png, info);
    // Rows of 0xffRRGGBB words: blue first in memory, and the filler byte dropped.
    png_set_filler(png, 0, PNG_FILLER_AFTER);
    png_set_bgr(png);
    for (int y = 0; y < picture.height; ++y) {
        present({picture.pixels + static_cast<std::ptrdiff_t>(y) * picture.stride, picture.width, 1, picture.stride},
                colours, {row.data(), picture.width, 1, picture.width});
        png_write_row(png, reinterpret_cast<png_bytep>(row.data()));
    }
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return encoded;
}

void png_picture_file::add_frame(const session_picture& picture) {
    bytes_ = png_bytes(picture.pixels, picture.colours);
}

void png_picture_file::finish() { write_and_commit(file_, bytes_); }

void png_sequence::add_frame(const session_picture& picture) {
    staged_file file(folder_ / name_.name_of(++written_));
    write_and_commit(file, png_bytes(picture.pixels, picture.colours));
}

}  // namespace quor
