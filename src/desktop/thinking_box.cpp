/*
 * Sizes a one-line wait box from its message's character count and the character size measured at
 * construction. It then centres the box on a control's client area or on the screen, and hands
 * bounds, message and bar to the view before painting. think_show and think_show_bar share show;
 * think_hide undoes it, and box_showing records which state is current.
 */
#include "desktop/thinking_box.h"

namespace quor {

namespace {

// Messages are UTF-8; the box is as wide as the characters, not the bytes.
int character_count(std::string_view text) {
    int count = 0;
    // Counts every byte that is not a UTF-8 continuation byte (10xxxxxx), so "né", which is 3
    // bytes, counts as 2.
    for (unsigned char byte : text)
        if ((byte & 0xC0) != 0x80) ++count;
    return count;
}

}  // namespace

screen_point centred_origin(screen_size screen, screen_size window) {
    // Integer division truncates toward zero, also for a window larger than the screen.
    return {(screen.width - window.width) / 2, (screen.height - window.height) / 2};
}

TThinking_box::TThinking_box(thinking_box_view& view) : view_(view) {
    screen_size character = view_.character_size();
    char_width_ = character.width;
    char_height_ = character.height;
}

void TThinking_box::think_show(const on_screen_area* control, std::string_view message) {
    show(control, message, false);
}

void TThinking_box::think_show_bar(const on_screen_area* control, std::string_view message) {
    show(control, message, true);
}

void TThinking_box::show(const on_screen_area* control, std::string_view message, bool with_bar) {
    // The box is 12 pixels wider and 6 taller than the text; e.g. 10 characters of 8x13 pixels
    // give 92x19, or 92x43 with the bar strip.
    screen_size box{character_count(message) * char_width_ + 12, char_height_ + 6};
    if (with_bar) box.height += bar_strip_height;

    screen_rectangle bounds{0, 0, box.width, box.height};
    if (control) {
        screen_rectangle area = control->client_area_on_screen();
        screen_point offset = centred_origin({area.width, area.height}, box);
        bounds.left = area.left + offset.x;
        bounds.top = area.top + offset.y;
    } else {
        screen_point offset = centred_origin(view_.screen(), box);
        bounds.left = offset.x;
        bounds.top = offset.y;
    }

    // The bar stays hidden while span, bounds and message change and is shown only afterwards; its
    // span starts 8 pixels in and is 76 wide in a 92-pixel box.
    view_.set_bar_visible(false);
    if (with_bar) view_.set_bar_span(bar_margin, box.width - 2 * bar_margin);
    view_.set_bounds(bounds);
    view_.set_message(message);
    if (with_bar) view_.set_bar_visible(true);
    view_.show_and_paint();
    box_showing_ = true;
}

void TThinking_box::think_hide() {
    view_.hide();
    view_.set_bar_visible(false);
    box_showing_ = false;
}

}  // namespace quor
