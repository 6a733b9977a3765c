/*
 * Runs the screensaver module until its window goes away, a signal arrives or something fails.
 * Setup opens the display and a window (the root, a given id or its own), prepares the angle
 * tables and builds the player. The loop then repeats one order each round: drain the X events,
 * apply a size change, let the frame driver take its turn, send the picture when it is due and the
 * previous one is done, flush, and sleep in ppoll on the X connection and the signal descriptor
 * until the next frame. A clean end returns 0, an X error or a lost connection returns
 * player_exit_failure.
 */
#include "screensaver/module_runner.h"

#include "engine/angle_tables.h"
#include "platform/stderr_message_box.h"
#include "platform/tick_clock.h"
#include "platform/termination_signals.h"
#include "session/library_player.h"
#include "screensaver/module_window.h"
#include "screensaver/x_display.h"
#include "screensaver/x_picture.h"

#include <poll.h>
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

// ended leads to exit 0 and failed to player_exit_failure; running keeps the loop going.
enum class run_state { running, ended, failed };

class module_loop {
public:
    // Every reference must outlive the loop; picture_ starts at the window's size and depth.
    module_loop(const x_display& display, const module_window& window, library_player& player, message_box& messages)
        : display_(display),
          window_(window),
          player_(player),
          driver_(player.driver()),
          messages_(messages),
          picture_(display, window.id, window.depth, window.width, window.height) {}

    int run(const termination_signals& signals) {
        while (state_ == run_state::running) {
            // Events come first, so a resize or an end reported in this batch takes effect before
            // anything is drawn.
            take_events();
            if (state_ != run_state::running) break;
            follow_size();
            const double wait = turn();
            show_if_changed();
            xcb_flush(display_.connection());
            if (xcb_connection_has_error(display_.connection())) {
                messages_.show_message("Lost the connection to the display " + display_.name());
                return player_exit_failure;
            }
            // A zero wait, as after a failed turn, starts the next round at once.
            if (wait > 0.0) wait_for(wait, signals.descriptor());
            // Checked after the wait, so a signal that woke ppoll ends the run with 0 straight
            // away.
            if (signals.take() != 0) return 0;
        }
        return state_ == run_state::ended ? 0 : player_exit_failure;
    }

private:
    // The driver's turn; the seconds to wait before the next.
    double turn() {
        try {
            return driver_.turn().wait_seconds;
        } catch (const std::exception& error) {
            // A new setting that cannot be run: told, and the old one runs on.
            messages_.show_message(error.what());
            return 0.0;
        }
    }

    void show_if_changed() {
        // While the last picture is still in flight, exposed_ is kept and resent in a later round,
        // not dropped.
        if (picture_.busy()) return;
        if (!exposed_.empty()) picture_.resend(exposed_);
        exposed_ = {};
        if (!driver_.picture_due()) return;
        const session_picture picture = driver_.take_picture();
        picture_.show(picture.pixels, picture.colours, picture.drawn);
    }

    void follow_size() {
        // Only the last configure size of a batch is kept, since each one overwrites new_size_.
        if (!new_size_) return;
        const auto [width, height] = *new_size_;
        new_size_.reset();
        // Configure events also come for moves; an unchanged size costs nothing.
        if (width == picture_.width() && height == picture_.height()) return;
        player_.resize(width, height);
        picture_.resize(width, height);
        driver_.picture_lost();
    }

    void take_events() {
        // xcb_poll_for_event returns null once the queue is empty; each event is allocated by xcb
        // and must be freed here.
        while (xcb_generic_event_t* event = xcb_poll_for_event(display_.connection())) {
            handle(*event);
            std::free(event);
        }
    }

    void handle(const xcb_generic_event_t& event) {
        // Completions that belong to the picture are used up before any other handling.
        if (picture_.take_completion(event)) return;
        // The top bit only marks a sent event, so it is masked off; type 0 is an error.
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
                    exposed_ =
                        united(exposed_, {expose.x, expose.y, expose.x + expose.width, expose.y + expose.height});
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
                // Only the module's own window can be closed this way, by a message whose first
                // word equals close_request.
                if (window_.own && message.window == window_.id && message.data.data32[0] == window_.close_request)
                    state_ = run_state::ended;
                break;
            }
            default: break;
        }
    }

    // Until the frame is due, the display has something to say, or a signal comes.
    void wait_for(double seconds, int signal_descriptor) {
        pollfd watched[] = {{xcb_get_file_descriptor(display_.connection()), POLLIN, 0},
                            {signal_descriptor, POLLIN, 0}};
        // For example, 0.0125 seconds gives a timeout of 0 s and 12 500 000 ns.
        const double whole = std::floor(seconds);
        const timespec timeout{static_cast<time_t>(whole), static_cast<long>((seconds - whole) * 1e9)};
        // The result is not needed: whatever woke the call, the next round drains the events and
        // checks the signals.
        ppoll(watched, 2, &timeout, nullptr);
    }

    const x_display& display_;
    const module_window& window_;
    library_player& player_;
    frame_driver& driver_;
    message_box& messages_;
    x_picture picture_;
    run_state state_ = run_state::running;
    std::optional<std::pair<int, int>> new_size_;
    pixel_area exposed_;
};

std::optional<std::string> environment_value(const char* name) {
    const char* value = std::getenv(name);
    // An unset variable gives nullopt; a variable set to an empty value stays present.
    return value ? std::optional<std::string>(value) : std::nullopt;
}

}  // namespace

int run_module(const module_arguments& arguments, const file_locations& locations) {
    stderr_message_box messages("quorrings: ");
    return run_player_front_end(arguments, messages, [&](const termination_signals& signals) {
        const x_display display = x_display::open();
        const module_window window = open_module_window(display, arguments, environment_value("XSCREENSAVER_WINDOW"));
        init_angle_tables();
        steady_tick_clock clock;
        library_player player(arguments, locations, {messages, clock, display.refresh_rate(window.root)}, window.width,
                              window.height);
        // A signal that arrived during setup ends the run with 0 before the loop starts.
        if (signals.received() != 0) return 0;
        module_loop loop(display, window, player, messages);
        return loop.run(signals);
    });
}

}  // namespace quor
