// Everything the wallpaper and the saver ask of the animation session is
// here; the protocol, buffer and output code beside it knows nothing of it.

#include "wayland/wayland_runner.h"

#include "engine/angle_tables.h"
#include "engine/uniform_random.h"
#include "platform/stderr_message_box.h"
#include "platform/tick_clock.h"
#include "shell/module_session.h"
#include "wayland/layer_picture.h"
#include "wayland/saver_input.h"
#include "wayland/wayland_connection.h"

#include <signal.h>
#include <sys/signalfd.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <exception>
#include <list>
#include <memory>
#include <optional>
#include <string>

namespace quor {

namespace {

using std::chrono::steady_clock;

// A shown picture whose frame callback has not come after this long: the
// compositor wants no pictures (the surface hidden, the output off), and no
// frame runs until it asks again. Several refreshes, so that frames faster
// than the display still run on their own beat meanwhile.
constexpr std::chrono::milliseconds compositor_silence{100};

// SIGTERM and SIGINT as a file to wait on beside the compositor: they are
// blocked, so they arrive only as something to read between frames.
class termination_signals {
public:
    termination_signals() {
        sigemptyset(&signals_);
        sigaddset(&signals_, SIGTERM);
        sigaddset(&signals_, SIGINT);
        sigprocmask(SIG_BLOCK, &signals_, &previous_);
        descriptor_ = signalfd(-1, &signals_, SFD_CLOEXEC | SFD_NONBLOCK);
        if (descriptor_ < 0) throw wayland_error("Cannot watch for SIGTERM");
        // A compositor that went away must end the run with a message, not with SIGPIPE.
        signal(SIGPIPE, SIG_IGN);
    }
    ~termination_signals() {
        close(descriptor_);
        sigprocmask(SIG_SETMASK, &previous_, nullptr);
    }
    termination_signals(const termination_signals&) = delete;
    termination_signals& operator=(const termination_signals&) = delete;

    int descriptor() const { return descriptor_; }
    bool arrived() const {
        signalfd_siginfo received{};
        return read(descriptor_, &received, sizeof received) == static_cast<ssize_t>(sizeof received);
    }

private:
    sigset_t signals_{};
    sigset_t previous_{};
    int descriptor_ = -1;
};

// Several outputs tell the same thing at the same moment (a setting that is
// missing); it is said once.
class unrepeated_messages final : public message_box {
public:
    explicit unrepeated_messages(message_box& messages) : messages_(messages) {}
    void show_message(std::string_view text) override {
        if (text == last_) return;
        last_ = std::string(text);
        messages_.show_message(text);
    }
    bool ask_yes_no(std::string_view text) override { return messages_.ask_yes_no(text); }

private:
    message_box& messages_;
    std::string last_;
};

// One output's animation and its picture.
struct output_run {
    const wayland_output* output = nullptr;
    std::unique_ptr<module_session> session;
    std::unique_ptr<layer_picture> picture;
    std::uint64_t shown_pixels = 0;
    std::uint64_t shown_palette = 0;
    bool shown_once = false;
    bool show_due = true;  // a frame waits to be shown
};

class layer_loop {
public:
    layer_loop(wayland_connection& connection, const program_arguments& arguments, const file_locations& locations,
               message_box& messages)
        : connection_(connection),
          arguments_(arguments),
          locations_(locations),
          messages_(messages),
          role_(arguments.mode == program_mode::saver ? layer_role::saver : layer_role::wallpaper) {
        if (role_ == layer_role::saver) input_.emplace(connection);
    }

    // The first outputs' sessions: a library that cannot be read ends the run
    // here, before anything shows.
    void start() {
        follow_outputs(true);
        if (runs_.empty()) {
            // No output yet: the library is still checked now, not when one comes.
            module_session(arguments_.module, locations_, services(0.0), 1, 1);
        }
    }

    int run(const termination_signals& signals) {
        for (;;) {
            if (input_ && connection_.take_seat_change()) input_->follow_seat();
            if (input_ && input_->someone_came()) return 0;
            follow_outputs(false);
            std::optional<steady_clock::duration> timeout;
            for (output_run& run : runs_) {
                const std::optional<steady_clock::duration> wait = turn(run);
                if (wait && (!timeout || *wait < *timeout)) timeout = wait;
            }
            if (!connection_.flush() || !connection_.wait(signals.descriptor(), timeout)) {
                messages_.show_message("Lost the connection to " + connection_.description());
                return module_exit_failure;
            }
            if (signals.arrived()) return 0;
        }
    }

private:
    module_services services(double refresh_rate) {
        // Every output its own random setting: outputs made at once would share the time of day.
        const std::optional<std::uint32_t> seed =
            sessions_made_ == 0 ? std::nullopt
                                : std::optional<std::uint32_t>(current_time_of_day_seed() + 0x9e3779b9u * sessions_made_);
        ++sessions_made_;
        return {messages_, clock_, refresh_rate, seed};
    }

    bool wanted(const wayland_output& output) const {
        return output.described && !output.removed && (!arguments_.output || output.name == *arguments_.output);
    }

    void follow_outputs(bool starting) {
        std::erase_if(runs_, [](const output_run& run) { return run.output->removed || run.picture->closed(); });
        connection_.forget_removed_outputs();
        for (const auto& output : connection_.outputs()) {
            if (!wanted(*output) || std::any_of(runs_.begin(), runs_.end(), [&](const output_run& run) {
                    return run.output == output.get();
                }))
                continue;
            if (std::find(refused_.begin(), refused_.end(), output.get()) != refused_.end()) continue;
            output_run run;
            run.output = output.get();
            try {
                run.session = std::make_unique<module_session>(arguments_.module, locations_,
                                                               services(output->refresh_rate),
                                                               std::max(output->mode_width, 1),
                                                               std::max(output->mode_height, 1));
            } catch (const module_error& error) {
                if (starting) throw;
                // The library went bad since the start: the outputs there are run on.
                messages_.show_message(output->name + ": " + error.what());
                refused_.push_back(output.get());
                continue;
            }
            run.picture = std::make_unique<layer_picture>(connection_, *output, role_);
            runs_.push_back(std::move(run));
        }
        // A closed surface's output stays refused until it is removed.
        std::erase_if(refused_, [this](const wayland_output* output) {
            return std::none_of(connection_.outputs().begin(), connection_.outputs().end(),
                                [&](const auto& each) { return each.get() == output; });
        });
    }

    // One output's turn: a frame when one is due, shown when the compositor
    // wants one. How long until the next turn; none while the compositor is silent.
    std::optional<steady_clock::duration> turn(output_run& run) {
        if (const auto size = run.picture->take_new_size()) {
            run.session->resize(size->first, size->second);
            run.shown_once = false;
            run.show_due = true;
        }
        if (!run.picture->can_show() && !run.picture->waiting_for_compositor()) return std::nullopt;
        std::optional<steady_clock::duration> silence_left;
        if (run.picture->waiting_for_compositor()) {
            const steady_clock::duration waited = steady_clock::now() - run.picture->shown_at();
            if (waited >= compositor_silence) return std::nullopt;
            silence_left = compositor_silence - waited;
        }
        const double wait = run.session->seconds_until_next_frame();
        if (wait <= 0.0 && frame(run)) run.show_due = true;
        if (run.show_due && run.picture->can_show()) show(run);
        const steady_clock::duration until_frame = std::chrono::duration_cast<steady_clock::duration>(
            std::chrono::duration<double>(std::max(wait, 0.0)));
        return silence_left ? std::min(until_frame, *silence_left) : until_frame;
    }

    // True when the frame is to be shown.
    bool frame(output_run& run) {
        try {
            return run.session->step();
        } catch (const std::exception& error) {
            messages_.show_message(error.what());
            return true;
        }
    }

    void show(output_run& run) {
        animation_session& animation = run.session->animation();
        if (run.shown_once && !animation.picture_differs(run.shown_pixels, run.shown_palette)) {
            run.show_due = false;
            return;
        }
        const session_picture picture = animation.picture();
        run.picture->show(picture.pixels, picture.colours, picture.drawn);
        run.shown_pixels = picture.pixels_version;
        run.shown_palette = picture.palette_version;
        run.shown_once = true;
        run.show_due = false;
    }

    wayland_connection& connection_;
    const program_arguments& arguments_;
    const file_locations& locations_;
    message_box& messages_;
    layer_role role_;
    steady_tick_clock clock_;
    std::optional<saver_input> input_;
    std::list<output_run> runs_;
    std::vector<const wayland_output*> refused_;
    std::uint32_t sessions_made_ = 0;
};

}  // namespace

int run_wayland(const program_arguments& arguments, const file_locations& locations) {
    stderr_message_box standard_error("quorrings: ");
    unrepeated_messages messages(standard_error);
    try {
        // Blocked from the start: the saver may be ended while it reads its library.
        const termination_signals signals;
        // A usage error is told before anything else can fail.
        command_line_cycle_times(arguments.module);
        const std::unique_ptr<wayland_connection> connection = wayland_connection::open();
        if (arguments.output) {
            const auto& outputs = connection->outputs();
            if (std::none_of(outputs.begin(), outputs.end(), [&](const auto& output) { return output->name == *arguments.output; }))
                throw wayland_error("No output is called " + *arguments.output + " (outputs: " +
                                    connection->output_names() + ")");
        }
        init_angle_tables();
        layer_loop loop(*connection, arguments, locations, messages);
        loop.start();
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
