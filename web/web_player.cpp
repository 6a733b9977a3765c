/*
 * Implements the web player from its header: a message queue the page drains, one setting_run per
 * started setting, canvas_pixels turning session pictures into canvas memory, and web_player,
 * which owns the library, history, options and auto-cycler. Each way a setting starts
 * (construction, picker, keys, links, opened files, auto-cycling) ends in start, which builds the
 * new run before touching any state, so a setting that fails leaves the old run playing. The
 * constructor must resize the canvas and set run_ before the cycler exists; the other members
 * dereference run_ without a check.
 */
#include "web_player.h"

#include "engine/control_error.h"
#include "storage/file_bytes.h"
#include "storage/library_file.h"
#include "storage/lzh_compressor.h"
#include "storage/lzh_exception.h"
#include "storage/setting_conversion.h"
#include "storage/settings_file.h"
#include "session/setting_rules.h"

#include <algorithm>
#include <exception>
#include <limits>
#include <utility>

namespace quor {

namespace {

// The canvas wants red, green, blue and alpha in memory order; the table
// holds 0xffRRGGBB.
constexpr std::uint32_t canvas_colour(std::uint32_t rgb32) {
    // Alpha and green stay in place while the red and blue bytes swap: 0xff112233 becomes
    // 0xff332211, which little-endian memory holds as the bytes 11 22 33 ff, that is red, green,
    // blue, alpha.
    return (rgb32 & 0xff00ff00u) | (rgb32 & 0xffu) << 16 | (rgb32 >> 16 & 0xffu);
}

// A view, not a copy: it is valid only while the bytes it looks at live.
std::string_view text_of(std::span<const std::uint8_t> bytes) {
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

}  // namespace

// Precondition: the queue is not empty, which player_take_message checks with empty() first.
std::string message_queue::take() {
    std::string text = std::move(pending_.front());
    pending_.pop_front();
    return text;
}

// The palette files are listed before the lines are applied so the form's rules can fill its
// palette list; the driver is built last from references to form_, palette_ and *random_, which is
// why a run cannot be copied.
setting_run::setting_run(const Quor_setting& setting, const std::string& data_folder, std::uint32_t seed, int width,
                         int height, message_box& messages, tick_clock& clock)
    : palette_(messages, data_folder), seed_(seed) {
    list_palette_files(form_, palette_);
    apply_setting(form_, setting.control_strings);
    random_.emplace(seed);
    driver_.emplace(frame_driver_parts{{form_, palette_, *random_, messages, clock}}, width, height);
}

void canvas_pixels::resize(int width, int height) {
    width_ = width;
    height_ = height;
    // Every pixel starts as opaque black, and the presenter forgets its old destination because
    // the buffer has just been reallocated.
    pixels_.assign(std::size_t(width) * std::size_t(height), 0xff000000u);
    presenter_.forget_destination();
}

const colour_table& canvas_pixels::canvas_colours(const colour_table& colours) {
    // Every entry is converted on each call; the result lives in the member colours_, so the
    // returned reference outlives the call.
    for (std::size_t i = 0; i < colours.size(); ++i) colours_[i] = canvas_colour(colours[i]);
    return colours_;
}

pixel_area canvas_pixels::present(const session_picture& picture) {
    return presenter_.present_changes(picture.pixels, picture.drawn, canvas_colours(picture.colours),
                                      {pixels_.data(), width_, height_, width_});
}

void canvas_pixels::present_all(const session_picture& picture) {
    presenter_.present(picture.pixels, canvas_colours(picture.colours), {pixels_.data(), width_, height_, width_});
}

web_player::web_player(std::string data_folder, std::string_view shipped_library_name, std::uint32_t seed, int width,
                       int height, message_box& messages)
    : data_folder_(std::move(data_folder)),
      messages_(messages),
      choices_(seed),
      width_(std::max(width, 1)),
      height_(std::max(height, 1)) {
    const file_read_result file = read_whole_file(data_folder_ + std::string(shipped_library_name));
    std::vector<std::uint8_t> text;
    try {
        // A missing file or an LZH error leaves text empty, so the library may end up with no
        // settings.
        if (file.status == file_read_status::read) text = lzh_unpack(file.bytes);
    } catch (const ElzhException& error) {
        messages_.show_message(std::string(shipped_library_name) + ": " + error.what());
    }
    library_.read_settings(text_of(text), messages_);
    canvas_.resize(width_, height_);
    // The program's first setting: random, among the tagged ones as its options say.
    if (!library_.settings.empty()) {
        try {
            // Whether only tagged settings count depends on the options; an empty pick starts
            // nothing and falls through to the fallback below.
            if (const auto row = library_.choose_random_setting(first_pick_tagged_only(options_), choices_))
                start_row(*row, false);
        } catch (const control_error& error) {
            messages_.show_message(error.what());
        }
    }
    // Reached with an empty library, no eligible pick, or a failed start: a setting whose only
    // line is "(none)" starts with no row.
    if (!run_) {
        // Nothing to show: an empty setting still gives a black, running picture.
        Quor_setting empty;
        empty.control_strings = {"(none)"};
        start(empty, std::nullopt, fresh_seed(), false);
    }
    // The cycler comes last, so starts made above skip setting_started; its callback only records
    // the request, which run_frame acts on after the frame.
    cycler_.emplace(auto_cycler_parts{options_, choices_, clock_,
                                      [this](bool tagged_only) { cycle_request_ = tagged_only; }, [] {}});
}

std::uint32_t web_player::fresh_seed() {
    // Seeds come from choices_, so successive starts differ and the whole sequence follows the
    // player's seed.
    return static_cast<std::uint32_t>(choices_.next(std::numeric_limits<std::int32_t>::max()));
}

bool web_player::start(const Quor_setting& setting, std::optional<std::size_t> row, std::uint32_t seed, bool remember) {
    std::unique_ptr<setting_run> run;
    try {
        // Built into a local first: on failure nothing of the player has changed yet.
        run = std::make_unique<setting_run>(setting, data_folder_, seed, width_, height_, messages_, clock_);
    } catch (const std::exception& error) {
        // The name is asked for only when the setting has lines.
        messages_.show_message("The setting \"" + (setting.control_strings.empty() ? "" : setting.name()) +
                               "\" cannot be applied: " + error.what());
        return false;
    }
    // Only a library row is remembered, and only for a start that asks; the oldest entry goes once
    // there are more than 100.
    if (remember && running_row_) {
        history_.push_back(*running_row_);
        if (history_.size() > history_length) history_.pop_front();
    }
    run_ = std::move(run);
    // The refresh rate and mouse belong to the page, not to a setting, so each new run inherits
    // them.
    run_->driver().set_refresh_rate(refresh_rate_);
    run_->session().mouse() = mouse_;
    running_setting_ = setting;
    running_row_ = row;
    ++starts_;
    if (cycler_) cycler_->setting_started();
    return true;
}

bool web_player::start_row(std::size_t row, bool remember) {
    return start(library_.settings.at(row), row, fresh_seed(), remember);
}

void web_player::choose(std::size_t row) {
    if (row < library_.settings.size()) start_row(row, true);
}

void web_player::next() {
    // A setting that cannot be applied is told and passed over.
    const std::size_t count = library_.settings.size();
    // With count 5 and row 4 running, rows 0, 1, 2, 3, 4 are tried in turn, the running row last;
    // a link's setting without a row starts the search at 0, and an empty library tries nothing.
    const std::size_t from = running_row_ ? *running_row_ + 1 : 0;
    for (std::size_t step = 0; step < count; ++step)
        if (start_row((from + step) % count, true)) return;
}

void web_player::previous() {
    if (history_.empty()) return;
    const std::size_t row = history_.back();
    history_.pop_back();
    // Not remembered, so going back does not push the row just left and P keeps walking backwards.
    start_row(row, false);
}

void web_player::random() {
    if (library_.settings.empty()) return;
    // Random respects the tagged-only option, as auto-cycling does.
    if (const auto row = library_.choose_random_setting(options_.cycle_tagged.checked(), choices_))
        start_row(*row, true);
}

void web_player::toggle_tag() {
    // The running copy flips even for a link's setting; only a library row is written back and
    // marks the library modified.
    running_setting_.setscreensave(!running_setting_.screensave());
    if (!running_row_) return;
    library_.settings[*running_row_].setscreensave(running_setting_.screensave());
    library_.library_modified = true;
}

bool web_player::play_link(const setting_link& link) {
    // A setting of the library is played as its row, so the keys go on from there.
    const auto& settings = library_.settings;
    // The first setting with identical lines gives the row.
    const auto same = std::find_if(settings.begin(), settings.end(), [&](const Quor_setting& setting) {
        return setting.control_strings == link.setting.control_strings;
    });
    const std::optional<std::size_t> row =
        same == settings.end() ? std::nullopt : std::optional(std::size_t(same - settings.begin()));
    // fresh_seed() is evaluated even when the link has a seed, so choices_ advances either way.
    return start(link.setting, row, link.seed.value_or(fresh_seed()), true);
}

bool web_player::open_library(std::string_view file_name, std::span<const std::uint8_t> bytes) {
    std::vector<std::uint8_t> unpacked;
    std::span<const std::uint8_t> text = bytes;
    if (is_packed_file_name(std::filesystem::path(file_name))) {
        try {
            unpacked = lzh_unpack(bytes);
        } catch (const ElzhException& error) {
            messages_.show_message(std::string(file_name) + ": " + error.what());
            return false;
        }
        // text points into unpacked, which must outlive its use below.
        text = unpacked;
    }
    settings_library read;
    read.read_settings(text_of(text), messages_);
    if (read.settings.empty()) {
        messages_.show_message(std::string(file_name) + ": no setting could be read; the library is unchanged");
        return false;
    }
    library_ = std::move(read);
    // The old rows no longer mean anything in the new library, so history and the running row are
    // cleared before row 0 starts.
    history_.clear();
    running_row_.reset();
    start_row(0, false);
    return true;
}

void web_player::resize(int width, int height) {
    width = std::max(width, 1);
    height = std::max(height, 1);
    // An unchanged size returns here and the run is left alone.
    if (width == width_ && height == height_) return;
    width_ = width;
    height_ = height;
    canvas_.resize(width_, height_);
    try {
        // A failed resize is told and the run goes on.
        run_->driver().resize(width_, height_);
    } catch (const std::exception& error) {
        messages_.show_message(error.what());
    }
}

double web_player::seconds_until_frame() { return run_->driver().seconds_until_frame(); }

void web_player::run_frame() {
    run_->driver().run_frame();
    // While paused, auto-cycling neither counts nor picks.
    if (run_->driver().paused()) return;
    cycler_->frame();
    // exchange clears the request, so each one is acted on once.
    if (const std::optional<bool> tagged_only = std::exchange(cycle_request_, std::nullopt))
        if (const auto row = library_.choose_random_setting(*tagged_only, choices_)) start_row(*row, true);
}

bool web_player::waits_for_events() const { return run_->driver().paused() && run_->form().pause_mouse.checked(); }

void web_player::toggle_pause() {
    frame_driver& driver = run_->driver();
    driver.set_paused(!driver.paused());
}

void web_player::mouse_moved(int x, int y) {
    mouse_ = {x, y};
    // Kept for later runs as well as given to the running session.
    run_->session().mouse() = mouse_;
}

std::string web_player::share_fragment(bool with_seed) const {
    setting_link link;
    link.setting = running_setting_;
    // encode_setting_link may throw setting_link_error, which player_share catches.
    if (with_seed) link.seed = run_->seed();
    return encode_setting_link(link);
}

void compute_link(const setting_link& link, const std::string& data_folder, message_box& messages,
                  canvas_pixels& canvas) {
    steady_tick_clock clock;
    // The link's size must be present; the seed defaults to default_link_seed.
    setting_run run(link.setting, data_folder, link.seed.value_or(default_link_seed), link.size->width,
                    link.size->height, messages, clock);
    // Frames are stepped directly, without the driver's pacing; one frame when the link gives
    // none.
    for (std::int64_t frame = 0; frame < link.frames.value_or(1); ++frame) run.session().step();
    canvas.resize(link.size->width, link.size->height);
    canvas.present_all(run.session().picture());
}

}  // namespace quor
