#pragma once
// The keys that move a string grid's current row, as such a grid moves it: a
// row, a page of the rows in view (the rows in view follow), or to the first
// or the last row. The view maps its toolkit's keys here; the move itself is a
// cell change like a click, so the cell being edited is validated as usual.

namespace quor {

enum class grid_key { up, down, page_up, page_down, home, end };

struct grid_move {
    int row;      // the new current row, -1 in a grid without rows
    int top_row;  // the new first row in view
};

// From current row `row` and first row in view `top_row`, in a grid of
// `row_count` rows of which `page_rows` fit in view. Both results lie inside
// the grid: a page beyond its end stops at the last row.
grid_move move_by_key(grid_key key, int row, int top_row, int row_count, int page_rows);

}  // namespace quor
