#include "render/enlarged_picture.h"

#include <algorithm>
#include <cstring>

namespace quor {

void enlarged_picture::resize(int width, int height, int pixel_size) {
    pixel_size_ = std::max(pixel_size, 1);
    // At one screen pixel a pixel the animation's own picture is shown: nothing to keep.
    target_.resize(pixel_size_ > 1 ? width : 0, pixel_size_ > 1 ? height : 0);
    whole_ = true;
}

pixel_area enlarged_picture::enlarge(const index_image& source, const pixel_area& drawn) {
    const int k = pixel_size_;
    pixel_area from = whole_ ? pixel_area{0, 0, source.width, source.height} : drawn;
    whole_ = false;
    from.left = std::max(from.left, 0);
    from.top = std::max(from.top, 0);
    from.right = std::min(from.right, source.width);
    from.bottom = std::min(from.bottom, source.height);
    const pixel_area to{from.left * k, from.top * k, std::min(from.right * k, target_.width()),
                        std::min(from.bottom * k, target_.height())};
    if (to.empty()) return {};
    std::uint8_t* const target = target_.data();
    const std::ptrdiff_t stride = target_.width();
    // Whole blocks as far as the target takes them; the cut last one after.
    const int whole_right = std::min(from.right, to.right / k);
    for (int y = from.top; y < from.bottom && y * k < to.bottom; ++y) {
        const std::uint8_t* row = source.pixels + static_cast<std::ptrdiff_t>(y) * source.stride;
        std::uint8_t* first = target + static_cast<std::ptrdiff_t>(y) * k * stride;
        std::uint8_t* out = first + from.left * k;
        if (k == 2) {
            for (int x = from.left; x < whole_right; ++x, out += 2) out[0] = out[1] = row[x];
        } else {
            for (int x = from.left; x < whole_right; ++x)
                for (int copy = 0; copy < k; ++copy) *out++ = row[x];
        }
        for (int x = std::max(whole_right, from.left); x < from.right; ++x) {
            const int left = x * k;
            std::memset(first + left, row[x], static_cast<std::size_t>(std::max(0, std::min(k, to.right - left))));
        }
        // The other rows of the same source row are copies of the first.
        for (int copy = 1; copy < k && y * k + copy < to.bottom; ++copy)
            std::memcpy(first + copy * stride + to.left, first + to.left, static_cast<std::size_t>(to.right - to.left));
    }
    return to;
}

}  // namespace quor
