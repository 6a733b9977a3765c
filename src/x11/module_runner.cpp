/*
 * Runs one animation session in an X window, the one open_module_window gives from the arguments
 * and XSCREENSAVER_WINDOW, until it closes, a signal comes or the display goes. run_module blocks
 * the signals first, then opens the display, the window and the session, and hands them to
 * module_loop. Each turn of the loop takes the pending X events, follows a new size, steps a frame
 * when one is due, shows the picture when it changed or was exposed, flushes, and then waits with
 * ppoll on the display's descriptor and the signal descriptor together. Every message is one line
 * on standard error, and the exit code comes from module_error where one is thrown.
 */
#include "x11/module_runner.h"

#include "engine/angle_tables.h"
#include "platform/stderr_message_box.h"
#include "platform/tick_clock.h"
#include "shell/module_session.h"
#include "x11/module_window.h"
#include "x11/x_display.h"
#include "x11/x_picture.h"

#include <poll.h>
#include <signal.h>
#include <sys/signalfd.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <exception>
#include <optional>

namespace quor {

namespace {

// SIGTERM and SIGINT as a file to wait on beside the display: they are
// blocked, so they arrive only as something to read between frames.
class termination_signals {
public:
    // The mask is set before signalfd, so SIGTERM and SIGINT never take their default action and
    // stay pending for the descriptor; the old mask is kept for the destructor.
    termination_signals() {
        sigemptyset(&signals_);
        sigaddset(&signals_, SIGTERM);
        sigaddset(&signals_, SIGINT);
        sigprocmask(SIG_BLOCK, &signals_, &previous_);
        descriptor_ = signalfd(-1, &signals_, SFD_CLOEXEC | SFD_NONBLOCK);
        if (descriptor_ < 0) throw module_error("Cannot watch for SIGTERM", module_exit_failure);
        // A display that went away must end the run with a message, not with SIGPIPE.
        signal(SIGPIPE, SIG_IGN);
    }
    // The descriptor is closed before the old mask comes back, so a signal still pending then is
    // delivered as usual.
    ~termination_signals() {
        close(descriptor_);
        sigprocmask(SIG_SETMASK, &previous_, nullptr);
    }
    termination_signals(const termination_signals&) = delete;
    termination_signals& operator=(const termination_signals&) = delete;

    int descriptor() const { return descriptor_; }

private:
    sigset_t signals_{};
    sigset_t previous_{};
    int descriptor_ = -1;
};

// ended leads to exit code 0, failed to module_exit_failure.
enum class run_state { running, ended, failed };

class module_loop {
public:
    module_loop(const x_display& display, const module_window& window, module_session& module, message_box& messages)
        : display_(display),
          window_(window),
          module_(module),
          messages_(messages),
          picture_(display, window.id, window.depth, window.width, window.height) {}

    // Events come first, so a closed window ends the run before any drawing, and the size is
    // followed before the frame, so the frame is stepped at the new size.
    int run(const termination_signals& signals) {
        while (state_ == run_state::running) {
            take_events();
            if (state_ != run_state::running) break;
            follow_size();
            const double wait = module_.seconds_until_next_frame();
            // show_due_ is only set here, never cleared, so a frame that could not be shown yet
            // stays due for later turns.
            if (wait <= 0.0 && frame()) show_due_ = true;
            if (show_due_ || !exposed_.empty()) show_if_changed();
            xcb_flush(display_.connection());
            if (xcb_connection_has_error(display_.connection())) {
                messages_.show_message("Lost the connection to the display " + display_.name());
                return module_exit_failure;
            }
            // When a frame is already due there is no wait, and the loop turns again at once.
            if (wait > 0.0) wait_for(wait, signals.descriptor());
            if (signalled(signals.descriptor())) return 0;
        }
        return state_ == run_state::ended ? 0 : module_exit_failure;
    }

private:
    // True when the frame is to be shown.
    bool frame() {
        try {
            return module_.step();
        } catch (const std::exception& error) {
            messages_.show_message(error.what());
            return true;
        }
    }

    // A busy picture defers everything, and exposed_ is kept until the next turn; the exposed
    // areas are resent before any new picture, and busy is checked again after that resend.
    void show_if_changed() {
        if (picture_.busy()) return;
        animation_session& animation = module_.animation();
        if (!exposed_.empty()) picture_.resend(exposed_);
        exposed_ = {};
        // The pixel and palette versions last shown decide whether anything changed; an unchanged
        // picture is not sent, and nothing stays due.
        if (shown_once_ && !animation.picture_differs(shown_pixels_, shown_palette_)) {
            show_due_ = false;
            return;
        }
        if (!show_due_ || picture_.busy()) return;
        const session_picture picture = animation.picture();
        picture_.show(picture.pixels, picture.colours, picture.drawn);
        shown_pixels_ = picture.pixels_version;
        shown_palette_ = picture.palette_version;
        shown_once_ = true;
        show_due_ = false;
    }

    // Only the latest configure counts; one with the current size, as a move gives, changes
    // nothing, while a real change forces a full show.
    void follow_size() {
        if (!new_size_) return;
        const auto [width, height] = *new_size_;
        new_size_.reset();
        if (width == picture_.width() && height == picture_.height()) return;
        module_.resize(width, height);
        picture_.resize(width, height);
        shown_once_ = false;
        show_due_ = true;
    }

    void take_events() {
        // Each event from xcb_poll_for_event is malloc'd and freed with std::free.
        while (xcb_generic_event_t* event = xcb_poll_for_event(display_.connection())) {
            handle(*event);
            std::free(event);
        }
    }

    void handle(const xcb_generic_event_t& event) {
        // The picture's own completion events are taken before the switch.
        if (picture_.take_completion(event)) return;
        // The high bit marks an event sent by another client and is masked off; type 0 is an
        // error.
        switch (event.response_type & 0x7f) {
        case 0: {
            const auto& error = reinterpret_cast<const xcb_generic_error_t&>(event);
            // Requests on a window that has just gone: the normal end.
            if (is_missing_window_error(error) && error.resource_id == window_.id) {
                state_ = run_state::ended;
            } else {
                messages_.show_message("X error " + x_error_text(error));
                state_ = run_state::failed;
            }
            break;
        }
        case XCB_EXPOSE: {
            const auto& expose = reinterpret_cast<const xcb_expose_event_t&>(event);
            if (expose.window == window_.id)
                exposed_ = united(exposed_, {expose.x, expose.y, expose.x + expose.width, expose.y + expose.height});
            break;
        }
        case XCB_CONFIGURE_NOTIFY: {
            const auto& configure = reinterpret_cast<const xcb_configure_notify_event_t&>(event);
            if (configure.window == window_.id) new_size_ = {configure.width, configure.height};
            break;
        }
        case XCB_DESTROY_NOTIFY:
            if (reinterpret_cast<const xcb_destroy_notify_event_t&>(event).window == window_.id)
                state_ = run_state::ended;
            break;
        case XCB_CLIENT_MESSAGE: {
            const auto& message = reinterpret_cast<const xcb_client_message_event_t&>(event);
            // A close request counts only on a window of its own, and only when the message's
            // first word is that window's close request.
            if (window_.own && message.window == window_.id && message.data.data32[0] == window_.close_request)
                state_ = run_state::ended;
            break;
        }
        default:
            break;
        }
    }

    // Until the frame is due, the display has something to say, or a signal comes.
    void wait_for(double seconds, int signal_descriptor) {
        // The seconds are split for the timespec: 1.25 gives 1 second and 250000000 nanoseconds.
        // The result of ppoll is ignored because the next turn checks everything again.
        pollfd watched[] = {{xcb_get_file_descriptor(display_.connection()), POLLIN, 0}, {signal_descriptor, POLLIN, 0}};
        const double whole = std::floor(seconds);
        const timespec timeout{static_cast<time_t>(whole), static_cast<long>((seconds - whole) * 1e9)};
        ppoll(watched, 2, &timeout, nullptr);
    }

    static bool signalled(int signal_descriptor) {
        signalfd_siginfo received{};
        // The descriptor is non-blocking, so with no signal pending the read fails and this gives
        // false.
        return read(signal_descriptor, &received, sizeof received) == static_cast<ssize_t>(sizeof received);
    }

    const x_display& display_;
    const module_window& window_;
    module_session& module_;
    message_box& messages_;
    x_picture picture_;
    run_state state_ = run_state::running;
    std::optional<std::pair<int, int>> new_size_;
    pixel_area exposed_;
    std::uint64_t shown_pixels_ = 0;
    std::uint64_t shown_palette_ = 0;
    bool shown_once_ = false;
    // Starts true, so the first picture is shown without waiting for a change.
    bool show_due_ = true;  // a frame waits to be shown
};

// An unset variable gives nullopt; one set to an empty string still gives a value.
std::optional<std::string> environment_value(const char* name) {
    const char* value = std::getenv(name);
    return value ? std::optional<std::string>(value) : std::nullopt;
}

}  // namespace

// Every failure, a module_error or any other exception, ends here as one message and an exit code.
int run_module(const module_arguments& arguments, const file_locations& locations) {
    stderr_message_box messages("quorrings: ");
    try {
        // Blocked from the start: the daemon may end a module that is still reading its library.
        const termination_signals signals;
        // A usage error is told before anything else can fail.
        command_line_cycle_times(arguments);
        const x_display display = x_display::open();
        const module_window window = open_module_window(display, arguments, environment_value("XSCREENSAVER_WINDOW"));
        init_angle_tables();
        steady_tick_clock clock;
        // The refresh rate is that of the window's root.
        module_session module(arguments, locations, {messages, clock, display.refresh_rate(window.root)}, window.width,
                              window.height);
        module_loop loop(display, window, module, messages);
        return loop.run(signals);
    } catch (const module_error& error) {
        messages.show_message(error.what());
        return error.exit_code();
    } catch (const std::exception& error) {
        messages.show_message(error.what());
        return module_exit_failure;
    }
}

}  // namespace quor
