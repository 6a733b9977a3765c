/*
 * Turns a termination signal into an ordinary Qt event. The signals object's descriptor becomes
 * readable, the notifier fires in the event loop, the pending signal is taken and the callback
 * runs.
 */
#include "ui/termination_signal.h"

#include <QSocketNotifier>

namespace quor {

termination_signal::termination_signal(std::function<void()> on_termination)
    : on_termination_(std::move(on_termination)) {
    notifier_ = new QSocketNotifier(signals_.descriptor(), QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, [this] {
        signals_.take();
        if (on_termination_) on_termination_();
    });
}

// Deleted explicitly so the notifier is gone before the signals_ member is destroyed; as a child
// of this object it would otherwise outlive that member.
termination_signal::~termination_signal() { delete notifier_; }

}  // namespace quor
