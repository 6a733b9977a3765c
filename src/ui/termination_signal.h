#pragma once
// SIGTERM and SIGINT end the program the way its own kill button does: the
// signal only wakes the event loop, and the handler then runs there like any
// other event handler.

#include <QObject>

#include <functional>

#include "platform/termination_signals.h"

class QSocketNotifier;

namespace quor {

class termination_signal final : public QObject {
public:
    // One at a time; the previous handlers come back on destruction.
    explicit termination_signal(std::function<void()> on_termination);
    ~termination_signal() override;
    termination_signal(const termination_signal&) = delete;
    termination_signal& operator=(const termination_signal&) = delete;

private:
    std::function<void()> on_termination_;
    termination_signals signals_{blocking_calls::restarted};
    QSocketNotifier* notifier_ = nullptr;
};

}  // namespace quor
