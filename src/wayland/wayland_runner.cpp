// Everything the wallpaper and the saver ask of the animation session is
// here; the protocol, buffer and output code beside it knows nothing of it.

#include "wayland/wayland_runner.h"

#include "engine/angle_tables.h"
#include "engine/uniform_random.h"
#include "platform/stderr_message_box.h"
#include "platform/tick_clock.h"
#include "platform/termination_signals.h"
#include "session/library_player.h"
#include "wayland/layer_picture.h"
#include "wayland/saver_input.h"
#include "wayland/wayland_connection.h"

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
    std::unique_ptr<library_player> player;
    std::unique_ptr<layer_picture> picture;
};

class layer_loop {
public:
    layer_loop(wayland_connection& connection, const wayland_arguments& arguments, const file_locations& locations,
               message_box& messages)
        : connection_(connection), arguments_(arguments), locations_(locations), messages_(messages) {
        if (arguments_.role == layer_role::saver) input_.emplace(connection);
    }

    // The first outputs' sessions: a library that cannot be read ends the run
    // here, before anything shows.
    void start() {
        follow_outputs(true);
        if (runs_.empty()) {
            // No output yet: the library is still checked now, not when one comes.
            library_player(arguments_.player, locations_, services(0.0), 1, 1);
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
                return player_exit_failure;
            }
            if (signals.take() != 0) return 0;
        }
    }

private:
    player_services services(double refresh_rate) {
        // Every output its own random setting: outputs made at once would share the time of day.
        const std::optional<std::uint32_t> seed =
            sessions_made_ == 0
                ? std::nullopt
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
            if (!wanted(*output) || std::any_of(runs_.begin(), runs_.end(),
                                                [&](const output_run& run) { return run.output == output.get(); }))
                continue;
            if (std::find(refused_.begin(), refused_.end(), output.get()) != refused_.end()) continue;
            output_run run;
            run.output = output.get();
            try {
                run.player =
                    std::make_unique<library_player>(arguments_.player, locations_, services(output->refresh_rate),
                                                     std::max(output->mode_width, 1), std::max(output->mode_height, 1));
            } catch (const player_error& error) {
                if (starting) throw;
                // The library went bad since the start: the outputs there are run on.
                messages_.show_message(output->name + ": " + error.what());
                refused_.push_back(output.get());
                continue;
            }
            run.picture = std::make_unique<layer_picture>(connection_, *output, arguments_.role);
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
        frame_driver& driver = run.player->driver();
        if (const auto size = run.picture->take_new_size()) {
            run.player->resize(size->first, size->second);
            driver.picture_lost();
        }
        if (!run.picture->can_show() && !run.picture->waiting_for_compositor()) return std::nullopt;
        std::optional<steady_clock::duration> silence_left;
        if (run.picture->waiting_for_compositor()) {
            const steady_clock::duration waited = steady_clock::now() - run.picture->shown_at();
            if (waited >= compositor_silence) return std::nullopt;
            silence_left = compositor_silence - waited;
        }
        double wait = 0.0;
        try {
            wait = driver.turn().wait_seconds;
        } catch (const std::exception& error) {
            // A new setting that cannot be run: told, and the old one runs on.
            messages_.show_message(error.what());
        }
        if (run.picture->can_show() && driver.picture_due()) {
            const session_picture picture = driver.take_picture();
            run.picture->show(picture.pixels, picture.colours, picture.drawn);
        }
        const steady_clock::duration until_frame =
            std::chrono::duration_cast<steady_clock::duration>(std::chrono::duration<double>(std::max(wait, 0.0)));
        return silence_left ? std::min(until_frame, *silence_left) : until_frame;
    }

    wayland_connection& connection_;
    const wayland_arguments& arguments_;
    const file_locations& locations_;
    message_box& messages_;
    steady_tick_clock clock_;
    std::optional<saver_input> input_;
    std::list<output_run> runs_;
    std::vector<const wayland_output*> refused_;
    std::uint32_t sessions_made_ = 0;
};

}  // namespace

int run_wayland(const wayland_arguments& arguments, const file_locations& locations) {
    stderr_message_box standard_error("quorrings: ");
    unrepeated_messages messages(standard_error);
    return run_player_front_end(arguments.player, messages, [&](const termination_signals& signals) {
        const std::unique_ptr<wayland_connection> connection = wayland_connection::open();
        if (arguments.output) {
            const auto& outputs = connection->outputs();
            if (std::none_of(outputs.begin(), outputs.end(),
                             [&](const auto& output) { return output->name == *arguments.output; }))
                throw wayland_error("No output is called " + *arguments.output +
                                    " (outputs: " + connection->output_names() + ")");
        }
        init_angle_tables();
        layer_loop loop(*connection, arguments, locations, messages);
        loop.start();
        return loop.run(signals);
    });
}

}  // namespace quor
