#pragma once
// SIGTERM and SIGINT, caught one way for every program: the handler only notes
// the signal and writes a byte to a pipe, so nothing unsafe runs inside it. A
// loop that waits on descriptors (the module's poll, the Qt event loop) waits
// on descriptor() too; a job that runs through steps (the render tool) checks
// received() between them. The program then ends in its own way: saving what
// it must, cleaning up what it began.

#include <stdexcept>

namespace quor {

// Thrown by throw_if_received; carries the signal.
class interrupted : public std::runtime_error {
public:
    explicit interrupted(int signal) : std::runtime_error("interrupted"), signal_(signal) {}
    int signal() const { return signal_; }

private:
    int signal_;
};

// What a blocking call does when a signal arrives while it waits.
enum class blocking_calls {
    restarted,    // it goes on waiting (an event loop that watches descriptor())
    interrupted,  // it fails with EINTR, so a job stuck writing sees the signal
};

class termination_signals {
public:
    // Catches both from now on. One at a time; the previous handlers come back
    // on destruction. Throws std::runtime_error when no pipe can be made.
    explicit termination_signals(blocking_calls calls);
    ~termination_signals();
    termination_signals(const termination_signals&) = delete;
    termination_signals& operator=(const termination_signals&) = delete;

    // Readable once a signal has come.
    int descriptor() const { return pipe_[0]; }
    // The last signal received, 0 for none.
    static int received();
    // Empties descriptor(), so that it can be waited on again; returns received().
    int take() const;
    static void throw_if_received();

private:
    int pipe_[2] = {-1, -1};
};

// Ends the process by `signal` with its default action, as its caller expects
// of a job that was interrupted.
[[noreturn]] void end_by_signal(int signal);

}  // namespace quor
