#pragma once
// The web player's behaviour without the page: the library, the setting that
// runs and its session, what the keys and buttons do, the pacing of frames,
// auto-cycling, and the canvas's pixels. player.cpp hands it to the page's
// script; the page only waits as it is told, forwards input and copies the
// area it is given to the canvas.
//
// Every setting starts as quorrings-render starts one: a fresh settings form
// under its unseen rules, the setting's lines applied, a palette of its own,
// and generators seeded afresh. So a seed names an animation, and a link with
// seed, size and frames gives quorrings-render's pixels.

#include "engine/random_numbers.h"
#include "engine/settings_controls.h"
#include "platform/message_box.h"
#include "platform/tick_clock.h"
#include "render/animation_palette.h"
#include "render/presentation.h"
#include "session/auto_cycler.h"
#include "session/frame_driver.h"
#include "storage/options_controls.h"
#include "storage/setting_link.h"
#include "storage/settings_library.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace quor {

// The messages the page shows, oldest first.
class message_queue final : public message_box {
public:
    void show_message(std::string_view text) override { pending_.emplace_back(text); }
    // The page asks nothing; a question is told and answered No.
    bool ask_yes_no(std::string_view text) override {
        show_message(text);
        return false;
    }
    bool empty() const { return pending_.empty(); }
    std::string take();

private:
    std::deque<std::string> pending_;
};

// One setting from its start: everything quorrings-render builds for a run.
class setting_run {
public:
    // The shipped palettes, listed before the form's rules fill its palette list.
    class palette_files : public animation_palette {
    public:
        palette_files(message_box& messages, const std::string& data_folder) : animation_palette(messages) {
            set_palette_dir(data_folder);
        }
    };

    // Throws what applying the lines throws; the session's own problems (a
    // missing palette) go to `messages`.
    setting_run(const Quor_setting& setting, const std::string& data_folder, std::uint32_t seed, int width, int height,
                message_box& messages, tick_clock& clock);
    setting_run(const setting_run&) = delete;
    setting_run& operator=(const setting_run&) = delete;

    frame_driver& driver() { return *driver_; }
    const frame_driver& driver() const { return *driver_; }
    animation_session& session() { return driver_->session(); }
    const animation_session& session() const { return driver_->session(); }
    const settings_controls& form() const { return form_; }
    std::uint32_t seed() const { return seed_; }

private:
    palette_files palette_;
    settings_controls form_;
    std::uint32_t seed_;
    std::optional<random_generators> random_;
    // Its pause, pacing and what was shown; a cycle starts a new run instead.
    std::optional<frame_driver> driver_;
};

// The canvas's pixels: 4 bytes a pixel, red, green, blue, alpha, row by row.
class canvas_pixels {
public:
    void resize(int width, int height);
    // Brings the pixels up to date with the picture; returns the area written.
    pixel_area present(const session_picture& picture);
    // Converts the whole picture.
    void present_all(const session_picture& picture);

    const std::uint32_t* data() const { return pixels_.data(); }
    int width() const { return width_; }
    int height() const { return height_; }

private:
    const colour_table& canvas_colours(const colour_table& colours);

    std::vector<std::uint32_t> pixels_;
    int width_ = 0;
    int height_ = 0;
    colour_table colours_{};
    palette_presenter presenter_;
};

class web_player {
public:
    // How many settings back Left and P reach.
    static constexpr std::size_t history_length = 100;

    // `data_folder` ends with a separator and holds the palette folder and the
    // shipped library, whose settings the player starts with, on a target of
    // `width` x `height` device pixels. Every message goes to `messages`,
    // which must outlive the player.
    web_player(std::string data_folder, std::string_view shipped_library_name, std::uint32_t seed, int width,
               int height, message_box& messages);

    // A library file's bytes, chosen or dropped: packed when its name says so,
    // read by the program's own reader. Damage is told; the settings before
    // it count. True when the file held a setting, which then starts; with
    // none the library stays as it was.
    bool open_library(std::string_view file_name, std::span<const std::uint8_t> bytes);
    const settings_library& library() const { return library_; }
    // The library's row of the running setting; none for a setting of a link
    // that the library does not hold.
    std::optional<std::size_t> running_row() const { return running_row_; }
    const Quor_setting& running_setting() const { return running_setting_; }
    std::uint32_t running_seed() const { return run_->seed(); }
    // Counts the settings started, so the page sees when auto-cycling changed one.
    std::uint32_t starts() const { return starts_; }

    // A setting starts by the user's choice: the picker, the keys, a link. An
    // unpaused start; the cycle's clock restarts.
    void choose(std::size_t row);
    void next();
    void previous();
    void random();
    void toggle_tag();
    // Plays a link's setting, with its seed when it gives one; as the
    // library's row when the library holds the same setting. One that cannot
    // be applied is told and changes nothing; false then.
    bool play_link(const setting_link& link);

    // The target, in device pixels. Another size restarts the setting.
    void resize(int width, int height);
    int width() const { return width_; }
    int height() const { return height_; }
    double seconds_until_frame();
    // One frame, then auto-cycling's check.
    void run_frame();
    // Paused in the mode where only the mouse moves the colours: frames run
    // only when an event comes.
    bool waits_for_events() const;
    bool fixed_speed() const { return run_->session().fixed_speed(); }
    bool paused() const { return run_->session().paused(); }
    void toggle_pause();
    void mouse_moved(int x, int y);
    void set_refresh_rate(double hertz) {
        refresh_rate_ = hertz;
        run_->driver().set_refresh_rate(hertz);
    }

    // The canvas brought up to date; the area written.
    // The page presents once an animation frame of the browser's, which is its refresh.
    pixel_area present() { return canvas_.present(run_->driver().take_picture()); }
    const canvas_pixels& canvas() const { return canvas_; }

    // The running setting's link, with its seed when asked.
    std::string share_fragment(bool with_seed) const;

    options_controls& options() { return options_; }

private:
    // Starts `setting` (the library's row `row`, if any) with a seed of its
    // own; a setting that cannot be applied is told and the old one runs on.
    bool start(const Quor_setting& setting, std::optional<std::size_t> row, std::uint32_t seed, bool remember);
    bool start_row(std::size_t row, bool remember);
    std::uint32_t fresh_seed();

    std::string data_folder_;
    message_box& messages_;
    steady_tick_clock clock_;
    options_controls options_;
    // Auto-cycling's draws, random picks and each start's seed; the engine
    // draws on its run's own generators.
    uniform_random choices_;
    settings_library library_;
    Quor_setting running_setting_;
    std::optional<std::size_t> running_row_;
    std::deque<std::size_t> history_;  // rows watched before the running one, the latest last
    int width_;
    int height_;
    mouse_position mouse_;
    std::unique_ptr<setting_run> run_;
    std::uint32_t starts_ = 0;
    std::optional<auto_cycler> cycler_;
    double refresh_rate_ = 0.0;          // hertz, of the display the canvas is on; 0 unknown
    std::optional<bool> cycle_request_;  // tagged only: a pick that auto-cycling asked for
    canvas_pixels canvas_;
};

// The pixels of a computed link: `link.frames` frames of its setting at its
// size from its seed, exactly as quorrings-render computes them.
void compute_link(const setting_link& link, const std::string& data_folder, message_box& messages,
                  canvas_pixels& canvas);

}  // namespace quor
