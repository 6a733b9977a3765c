/*
 * Checks that move_by_key turns a grid key into a new selected row and top row, clamped so the
 * selection stays within row_count and the top row never passes row_count less the 15-row page.
 */
#include "desktop/grid_keys.h"

#include <gtest/gtest.h>

namespace quor {
namespace {

TEST(grid_keys, move_a_row_a_page_or_to_an_end_and_stay_inside_the_grid) {
    struct key_case {
        grid_key key;
        int row, top_row, row_count;
        int expected_row, expected_top;
    };
    constexpr int page = 15;
    const key_case cases[] = {
        {grid_key::down, 5, 0, 40, 6, 0},
        {grid_key::up, 0, 0, 40, 0, 0},
        {grid_key::down, 39, 25, 40, 39, 25},
        {grid_key::page_down, 0, 0, 40, 15, 15},
        {grid_key::page_down, 30, 20, 40, 39, 25},  // a page beyond the end stops at the last row
        {grid_key::page_up, 20, 10, 40, 5, 0},
        {grid_key::page_up, 3, 0, 40, 0, 0},
        {grid_key::home, 20, 10, 40, 0, 0},
        {grid_key::end, 3, 0, 40, 39, 25},
        {grid_key::end, 0, 0, 5, 4, 0},  // all in view: nothing scrolls
        {grid_key::page_down, 0, 0, 5, 4, 0},
        {grid_key::end, -1, 0, 0, -1, 0},  // no rows
        {grid_key::page_up, -1, 0, 0, -1, 0},
    };
    // For example, page_down from row 30 with top 20 of 40 goes to 39, and the top stops at 40 −
    // 15 = 25; with no rows the row stays −1 and the top 0.
    for (const key_case& c : cases) {
        const grid_move move = move_by_key(c.key, c.row, c.top_row, c.row_count, page);
        EXPECT_EQ(move.row, c.expected_row) << static_cast<int>(c.key) << " from " << c.row << " of " << c.row_count;
        EXPECT_EQ(move.top_row, c.expected_top)
            << static_cast<int>(c.key) << " from " << c.row << " of " << c.row_count;
    }
}

}  // namespace
}  // namespace quor
