/*
 * Tests how TThinking_box sizes and places itself through a fake view with 8x15 characters on a
 * 1024x768 screen. The box is sized from the message's character count plus a margin and centred
 * on the screen or on a control. Centring divides with truncation toward zero, and a bar row is
 * added when asked for.
 */
#include "desktop/thinking_box.h"

#include <string>

#include <gtest/gtest.h>

#include "support/fake_thinking_box_view.h"

namespace quor {
namespace {

using testing::fake_thinking_box_view;

// Reports a fixed client rectangle for the box to centre on.
class fixed_area : public on_screen_area {
public:
    explicit fixed_area(screen_rectangle area) : area_(area) {}
    screen_rectangle client_area_on_screen() const override { return area_; }

private:
    screen_rectangle area_;
};

TEST(thinking_box_test, is_sized_to_its_message_and_centred_on_the_screen) {
    fake_thinking_box_view view;  // characters 8 x 15, screen 1024 x 768
    TThinking_box box(view);
    EXPECT_EQ(box.char_width(), 8);
    EXPECT_EQ(box.char_height(), 15);

    box.think_show(nullptr, "Initializing");  // 12 characters
    // 12 characters at 8 pixels plus 12 gives 108 wide, and 15 plus 6 gives 21 high, so the box is
    // centred at 458, 373.
    EXPECT_EQ(view.bounds, (screen_rectangle{(1024 - 108) / 2, (768 - 21) / 2, 108, 21}));
    EXPECT_EQ(view.message, "Initializing");
    EXPECT_FALSE(view.bar_visible);
    EXPECT_TRUE(view.visible);
    EXPECT_TRUE(box.box_showing());

    box.think_show_bar(nullptr, "Initializing");
    // The bar adds 24 to the height, giving 45. It starts 8 in and is 92 wide, the box width less
    // 16.
    EXPECT_EQ(view.bounds, (screen_rectangle{458, (768 - 45) / 2, 108, 45}));
    EXPECT_TRUE(view.bar_visible);
    EXPECT_EQ(view.bar_left, 8);
    EXPECT_EQ(view.bar_width, 92);

    // A later show without the bar takes the bar away again.
    box.think_show(nullptr, "Initializing second phase");
    EXPECT_FALSE(view.bar_visible);
    EXPECT_EQ(view.bounds.width, 25 * 8 + 12);
}

TEST(thinking_box_test, counts_characters_not_bytes) {
    fake_thinking_box_view view;
    TThinking_box box(view);
    box.think_show(nullptr,
                   "D\xC3\xA9"
                   "compression");  // "Décompression": 13 characters
    // The two-byte é counts once, so the width is 13*8+12 = 116.
    EXPECT_EQ(view.bounds.width, 13 * 8 + 12);
}

TEST(thinking_box_test, centres_on_a_control_and_may_start_off_screen) {
    fake_thinking_box_view view;
    TThinking_box box(view);
    fixed_area control({300, 200, 201, 100});
    box.think_show(&control, "ab");  // 28 x 21
    // (201-28)/2 = 86 and (100-21)/2 = 39, taken from the control's corner.
    EXPECT_EQ(view.bounds, (screen_rectangle{300 + 86, 200 + 39, 28, 21}));

    // Wider than the screen: the left edge goes negative, truncated toward zero.
    std::string long_message(129, 'x');  // 1044 pixels on a 1024-pixel screen
    box.think_show(nullptr, long_message);
    // (1024-1044)/2 = -10.
    EXPECT_EQ(view.bounds.left, -10);
    EXPECT_EQ(view.bounds.width, 1044);
    fixed_area narrow({0, 0, 1, 0});
    box.think_show(&narrow, "abc");  // 36 x 21: (1 - 36) / 2 = -17, not -18
    EXPECT_EQ(view.bounds.left, -17);
    // (0-21)/2 = -10.5 also truncates, to -10.
    EXPECT_EQ(view.bounds.top, -10);
}

TEST(thinking_box_test, hide_removes_whatever_was_shown) {
    fake_thinking_box_view view;
    TThinking_box box(view);
    // Hiding before any show is allowed and leaves everything hidden.
    box.think_hide();
    EXPECT_FALSE(box.box_showing());
    EXPECT_FALSE(view.visible);

    box.think_show_bar(nullptr, "Compressing Quorrings settings data");
    box.think_show(nullptr, "Initializing");
    box.think_hide();
    EXPECT_FALSE(box.box_showing());
    EXPECT_FALSE(view.visible);
    EXPECT_FALSE(view.bar_visible);
}

TEST(centred_origin_test, truncates_toward_zero) {
    EXPECT_EQ(centred_origin({1024, 768}, {100, 51}), (screen_point{462, 358}));
    // (768-51)/2 = 358.5 gives 358, and (100-103)/2 = -1.5 gives -1.
    EXPECT_EQ(centred_origin({100, 100}, {103, 100}), (screen_point{-1, 0}));
}

}  // namespace
}  // namespace quor
