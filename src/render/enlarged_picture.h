#pragma once
// The emulated screen shown with pixels of k x k screen pixels: on a
// high-density display a one-pixel line is a hairline, and drawing at 1/k of
// the size costs k^2 less. Indices are enlarged, not colours, so everything
// after (the presenter, a GIF's colour table) works on the enlarged picture as
// on any other, and converts only what changed.

#include "render/index_buffer.h"
#include "render/presentation.h"

namespace quor {

class enlarged_picture {
public:
    // Pixels of the animation for a target of `target_side` screen pixels at
    // `pixel_size` (1 or more): enough to cover it.
    static int source_side(int target_side, int pixel_size) {
        return pixel_size <= 1 ? target_side : (target_side + pixel_size - 1) / pixel_size;
    }

    // A black target of `width` x `height` at `pixel_size`.
    void resize(int width, int height, int pixel_size);
    int pixel_size() const { return pixel_size_; }

    // Copies `drawn` of `source` into the target, each pixel k x k and the
    // last row and column cut where the target ends; returns the target's area
    // written. All of it after a resize.
    pixel_area enlarge(const index_image& source, const pixel_area& drawn);
    index_image image() const { return image_of(target_); }

private:
    index_buffer target_;
    int pixel_size_ = 1;
    bool whole_ = true;  // the next enlarge copies everything
};

}  // namespace quor
