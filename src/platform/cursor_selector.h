#pragma once
// Which mouse cursor the animation shows over its window.

namespace quor {

inline constexpr int dotted_cursor_slot = 1;  // the program's own small dotted square
inline constexpr int hidden_cursor_slot = 2;  // no cursor at all

class cursor_selector {
public:
    virtual ~cursor_selector() = default;
    virtual void select_cursor(int slot) = 0;
};

}  // namespace quor
