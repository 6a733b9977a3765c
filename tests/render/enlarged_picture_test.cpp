#include "render/enlarged_picture.h"

#include <gtest/gtest.h>

namespace quor {
namespace {

TEST(EnlargedPicture, EachPixelBecomesABlockCutWhereTheTargetEnds) {
    // 3 x 2 source pixels at 2 screen pixels each on a 5 x 4 target: the last column is cut to one.
    index_buffer source(enlarged_picture::source_side(5, 2), enlarged_picture::source_side(4, 2));
    ASSERT_EQ(source.width(), 3);
    ASSERT_EQ(source.height(), 2);
    source.set_pixel(0, 0, 10);
    source.set_pixel(2, 1, 20);
    enlarged_picture picture;
    picture.resize(5, 4, 2);
    EXPECT_EQ(picture.enlarge(image_of(source), source.take_drawn_area()), (pixel_area{0, 0, 5, 4})) << "all at first";
    const index_image image = picture.image();
    ASSERT_EQ(image.width, 5);
    const auto at = [&](int x, int y) { return image.pixels[y * image.stride + x]; };
    for (const auto& [x, y, index] : {std::tuple{0, 0, 10}, {1, 1, 10}, {2, 0, 0}, {4, 2, 20}, {4, 3, 20}, {3, 3, 0}})
        EXPECT_EQ(at(x, y), index) << x << "," << y;

    // Afterwards only what was drawn is copied, scaled.
    source.set_pixel(1, 0, 30);
    EXPECT_EQ(picture.enlarge(image_of(source), source.take_drawn_area()), (pixel_area{2, 0, 4, 2}));
    EXPECT_EQ(at(3, 1), 30);
    EXPECT_EQ(at(4, 3), 20);
}

}  // namespace
}  // namespace quor
