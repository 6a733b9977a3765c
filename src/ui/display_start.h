#pragma once
// Qt ends the process with abort() when no platform can be opened (no
// display, a display that refuses us), after a page of advice about
// reinstalling. While the application starts this says instead, in one line,
// which display could not be opened, and ends with status 1.

#include <QtGlobal>

namespace quor {

class display_start_guard {
public:
    display_start_guard();
    ~display_start_guard();
    display_start_guard(const display_start_guard&) = delete;
    display_start_guard& operator=(const display_start_guard&) = delete;

private:
    QtMessageHandler previous_;
};

}  // namespace quor
