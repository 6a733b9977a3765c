/*
 * Installs one handler for SIGINT and SIGTERM that records the signal in a file-scope flag and
 * writes a byte to a non-blocking pipe. The object owns the pipe and puts back the earlier
 * handlers when destroyed. Waiters watch the read end and call take to drain it, while
 * step-by-step jobs read the flag. end_by_signal then ends the process by that signal.
 */
#include "platform/termination_signals.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cstdlib>

namespace quor {

namespace {

volatile sig_atomic_t received_signal = 0;
// The handler reads this and not the object, so it is -1 whenever no pipe is open and the handler
// then writes nothing.
volatile sig_atomic_t write_end = -1;
struct sigaction previous_interrupt {};
struct sigaction previous_terminate {};

// Only what is safe inside a signal handler: a flag and one write to a pipe.
extern "C" void note_signal(int signal) {
    received_signal = signal;
    const char byte = 1;
    // The pipe is non-blocking, so a full pipe cannot hang the handler; a failed write is ignored
    // because the flag already records the signal.
    if (write_end >= 0) [[maybe_unused]]
        const ssize_t written = ::write(write_end, &byte, 1);
}

}  // namespace

termination_signals::termination_signals(blocking_calls calls) {
    if (::pipe2(pipe_, O_CLOEXEC | O_NONBLOCK) != 0) throw std::runtime_error("Cannot watch for SIGTERM");
    received_signal = 0;
    write_end = pipe_[1];
    struct sigaction action {};
    action.sa_handler = note_signal;
    sigemptyset(&action.sa_mask);
    // Without SA_RESTART, a blocking read or write fails with EINTR when the signal comes.
    action.sa_flags = calls == blocking_calls::restarted ? SA_RESTART : 0;
    ::sigaction(SIGINT, &action, &previous_interrupt);
    ::sigaction(SIGTERM, &action, &previous_terminate);
}

termination_signals::~termination_signals() {
    ::sigaction(SIGINT, &previous_interrupt, nullptr);
    ::sigaction(SIGTERM, &previous_terminate, nullptr);
    // Cleared before the pipe is closed, so the handler never writes to a closed or reused
    // descriptor.
    write_end = -1;
    ::close(pipe_[0]);
    ::close(pipe_[1]);
}

int termination_signals::received() { return received_signal; }

int termination_signals::take() const {
    char bytes[16];
    // Reads until read fails; the non-blocking pipe returns at once when it is empty.
    while (::read(pipe_[0], bytes, sizeof bytes) > 0) {
    }
    return received_signal;
}

void termination_signals::throw_if_received() {
    if (const int signal = received_signal) throw interrupted(signal);
}

void end_by_signal(int signal) {
    struct sigaction action {};
    action.sa_handler = SIG_DFL;
    sigemptyset(&action.sa_mask);
    ::sigaction(signal, &action, nullptr);
    // The default action is restored and the signal unblocked so that raise ends the process by
    // it; _Exit with 128+signal (143 for SIGTERM) runs only if it does not.
    sigset_t only;
    sigemptyset(&only);
    sigaddset(&only, signal);
    ::sigprocmask(SIG_UNBLOCK, &only, nullptr);
    ::raise(signal);
    std::_Exit(128 + signal);
}

}  // namespace quor
