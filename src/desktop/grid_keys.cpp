/*
 * Turns a grid key into a new current row and top row, then clamps both into the grid.
 */
#include "desktop/grid_keys.h"

#include <algorithm>

namespace quor {

grid_move move_by_key(grid_key key, int row, int top_row, int row_count, int page_rows) {
    // A page size below 1 is treated as 1, so the page keys still move.
    const int page = std::max(page_rows, 1);
    int new_row = row;
    int new_top = top_row;
    switch (key) {
        case grid_key::up: new_row = row - 1; break;
        case grid_key::down: new_row = row + 1; break;
        case grid_key::page_up:
            new_row = row - page;
            new_top = top_row - page;
            break;
        case grid_key::page_down:
            new_row = row + page;
            new_top = top_row + page;
            break;
        case grid_key::home:
            new_row = 0;
            new_top = 0;
            break;
        case grid_key::end:
            new_row = row_count - 1;
            new_top = row_count;
            break;
    }
    // With 20 rows and 15 in view, the top row is at most 5. The end key's top of 20 is clamped to
    // that.
    const int last_top = std::max(row_count - page, 0);
    // In an empty grid, min(0, -1) is -1, so the row becomes -1 and the top row becomes 0.
    return {std::clamp(new_row, std::min(0, row_count - 1), row_count - 1), std::clamp(new_top, 0, last_top)};
}

}  // namespace quor
