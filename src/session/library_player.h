#pragma once
// A front end that only shows settings (the screensaver module, the wallpaper,
// the saver) without its window: what it shows and when. It reads the user's
// configuration and library (never writing either), takes the setting named
// on its command line or one at random, cycles as the options and the
// command line say, and drives its frames through a frame driver. A front end
// gives it a target size, turns its driver, and shows the driver's picture.

#include "engine/settings_controls.h"
#include "platform/file_locations.h"
#include "platform/message_box.h"
#include "platform/termination_signals.h"
#include "platform/tick_clock.h"
#include "render/animation_palette.h"
#include "session/frame_driver.h"
#include "session/player_options.h"
#include "session/seeding.h"
#include "storage/options_controls.h"
#include "storage/settings_library.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>

namespace quor {

// The player cannot run: the text is its one-line message, the code its exit code.
class player_error : public std::runtime_error {
public:
    player_error(const std::string& message, int exit_code) : std::runtime_error(message), exit_code_(exit_code) {}
    int exit_code() const { return exit_code_; }

private:
    int exit_code_;
};

inline constexpr int player_exit_failure = 1;

struct player_services {
    message_box& messages;                             // every message; a player asks nothing
    tick_clock& clock;                                 // frame timing and auto-cycle times
    double refresh_rate;                               // the display's, in hertz; 0 when unknown
    std::optional<std::uint32_t> seed = std::nullopt;  // of every generator; none: the time of day
};

// The library a player reads: the file given on the command line, else the
// user's file in the format the configuration chooses (or the other format
// when only that one is there). An installed program's user who never ran
// the program has no copy yet: the shipped library is read then, not copied.
// None when there is no such file.
std::optional<std::filesystem::path> player_library_file(const player_options& arguments,
                                                         const options_controls& options,
                                                         const file_locations& locations);

// The shortest and longest time the command line gives. One given alone comes
// with the other's default, not the configured one, as the screensaver's
// settings dialog leaves out a value it holds at its default: what the dialog
// shows is what runs. None when neither is given. Throws player_error with the
// options dialog's message and the usage exit code when the pair fails the
// dialog's rule.
std::optional<std::pair<std::int32_t, std::int32_t>> command_line_cycle_times(const player_options& arguments);

// The configuration with the command line's choices over it: auto-cycling on
// or off, tagged settings only unless all are asked for, and the times
// (command_line_cycle_times); configured times that fail the options dialog's
// rule are reported and the defaults run.
void apply_player_options(const player_options& arguments, options_controls& options, message_box& messages);

// How a front end that only shows settings runs `run`: SIGTERM and SIGINT
// caught from the start (its host may end it while it reads its library),
// SIGPIPE ignored (a display that goes away ends the run with a message, not
// a signal), the command line's times checked before anything else can fail,
// and whatever ends it early told in one line, with its exit code.
int run_player_front_end(const player_options& arguments, message_box& messages,
                         const std::function<int(const termination_signals& signals)>& run);

class library_player {
public:
    // Everything read and the first setting chosen, on a target of `width` x
    // `height` device pixels. Throws player_error when there is nothing to show.
    library_player(const player_options& arguments, const file_locations& locations, player_services services,
                   int width, int height);
    library_player(const library_player&) = delete;
    library_player& operator=(const library_player&) = delete;

    // The target has another size; an engine that cannot be built is told, and the old one runs on.
    void resize(int width, int height);
    // 0 when the next frame may run now; otherwise the seconds to wait first.
    double seconds_until_next_frame() { return driver_->seconds_until_frame(); }
    // One frame, and the auto-cycle check after it.
    void step() { driver_->run_frame(); }

    frame_driver& driver() { return *driver_; }
    const options_controls& options() const { return options_; }
    const settings_controls& form() const { return form_; }
    const settings_library& library() const { return library_; }

private:
    void read_library(const player_options& arguments, const file_locations& locations);
    void choose_first_setting(const player_options& arguments);
    void pick_random_setting(bool tagged_only);

    player_services services_;
    options_controls options_;
    settings_controls form_;
    animation_palette palette_;
    seeded_generators random_;
    settings_library library_;
    std::filesystem::path library_path_;
    std::optional<frame_driver> driver_;
};

}  // namespace quor
