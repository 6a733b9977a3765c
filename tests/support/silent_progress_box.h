#pragma once
// A progress box that shows nothing, for loads and saves that nobody watches:
// benchmarks, fuzzing, tests that do not look at the box.

#include "platform/progress_box.h"

namespace quor {

// Shows nothing: for loads and saves with no one watching (benchmarks, fuzzing).
class silent_progress_box final : public progress_box {
public:
    void think_show(std::string_view) override {}
    void think_show_bar(std::string_view) override {}
    void think_hide() override {}
    void set_maximum(int) override {}
    void set_position(int) override {}
};

}  // namespace quor
