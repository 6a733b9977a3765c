/*
 * Runs a module session: it reads the configuration and a settings library, picks a first setting,
 * then builds an animation session, frame pacing and an auto-cycler that share the form, palette,
 * generators and clock. The constructor's order matters. Options are applied before the library is
 * located, the palette list exists before any setting is applied, and the session is built only
 * once a setting is on the form. A front end then alternates seconds_until_next_frame and step.
 * step runs a frame, asks the pacing whether to show it, and lets the cycler switch settings;
 * rebuild keeps the old engine when a new one fails.
 */
#include "shell/module_session.h"

#include "engine/control_error.h"
#include "engine/uniform_random.h"
#include "platform/command_line.h"
#include "storage/configuration.h"
#include "storage/library_file.h"
#include "storage/setting_conversion.h"
#include "storage/settings_file.h"

#include <algorithm>
#include <cstdint>
#include <exception>
#include <limits>
#include <string_view>
#include <system_error>
#include <vector>

namespace quor {

namespace {

// Keeps the first message it is given, to be told as part of another.
class first_message final : public message_box {
public:
    // Later messages are dropped, so a library with several damaged places reports only the first.
    void show_message(std::string_view text) override {
        if (!text_) text_ = std::string(text);
    }
    // Every question is answered no; its text is kept only if no message came before.
    bool ask_yes_no(std::string_view text) override {
        show_message(text);
        return false;
    }
    const std::optional<std::string>& text() const { return text_; }

private:
    std::optional<std::string> text_;
};

// An error such as a missing folder or denied access reads as no file instead of throwing.
bool file_exists(const std::filesystem::path& path) {
    std::error_code error;
    return std::filesystem::is_regular_file(path, error);
}

// A number of seconds beyond 32 bits is as far out of range as the nearer limit.
std::int32_t seconds_within_32_bits(std::int64_t seconds) {
    // Example: 5000000000 seconds becomes 2147483647 and is then checked as that limit would be.
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(seconds, std::numeric_limits<std::int32_t>::min(),
                                                              std::numeric_limits<std::int32_t>::max()));
}

// The stored number and the edit box's text are set together, so the two agree.
void set_time(edit_box& box, std::int32_t& seconds, std::int32_t value) {
    seconds = value;
    box.set_text(std::to_string(value));
}

}  // namespace

std::optional<std::filesystem::path> module_library_file(const module_arguments& arguments,
                                                         const options_controls& options,
                                                         const file_locations& locations) {
    // A library named on the command line is returned without checking that it exists; a missing
    // file shows up only when it is read.
    if (arguments.settings_file) return arguments.settings_file;
    settings_file_location file = configured_settings_file(options, locations.settings_folder());
    const auto present = [](const settings_file_location& location) {
        return file_exists(location.packed_path()) || file_exists(location.plain_path());
    };
    // On a non-portable install whose settings folder holds neither format, the lookup is pointed
    // at the data folder, and the library there is read where it lies.
    if (!locations.is_portable() && !present(file)) file.program_directory = locations.data_folder();
    // The configured format is tried first, then the other one; the first that exists wins.
    for (const auto& path : {file.chosen_path(), file.packed ? file.plain_path() : file.packed_path()})
        if (file_exists(path)) return path;
    return std::nullopt;
}

std::optional<std::pair<std::int32_t, std::int32_t>> command_line_cycle_times(const module_arguments& arguments) {
    // With neither time given, the configured times stand.
    if (!arguments.min_time && !arguments.max_time) return std::nullopt;
    // Example: with only --max-time 600 given, the shortest is default_min_time rather than the
    // configured value, and the pair is checked with it.
    const std::int32_t shortest =
        arguments.min_time ? seconds_within_32_bits(*arguments.min_time) : options_controls::default_min_time;
    const std::int32_t longest =
        arguments.max_time ? seconds_within_32_bits(*arguments.max_time) : options_controls::default_max_time;
    // The pair is checked as the options dialog checks it, and a failure ends the run with the
    // usage exit code.
    if (!valid_cycle_times(shortest, longest)) throw module_error(invalid_times_message, exit_usage);
    return std::pair{shortest, longest};
}

void apply_module_options(const module_arguments& arguments, options_controls& options, message_box& messages) {
    // Without --cycle or --no-cycle, the configured run mode stays.
    if (arguments.cycle) options.Run_mode.set_checked(*arguments.cycle);
    // The tagged-or-all choice always comes from the command line: without --all, only tagged
    // settings cycle, whatever the configuration says.
    options.cycle_tagged.set_checked(!arguments.all_settings);
    options.cycle_all.set_checked(arguments.all_settings);

    if (const auto times = command_line_cycle_times(arguments)) {
        set_time(options.min_time, options.min_seconds, times->first);
        set_time(options.max_time, options.max_seconds, times->second);
    } else if (options.Run_mode.checked() && !valid_cycle_times(options.min_seconds, options.max_seconds)) {
        // A hand-edited configuration: cycling on every frame, or never, is no screensaver.
        messages.show_message(invalid_times_message);
        // This happens only while cycling is on, and the defaults replace both the box text and
        // the stored seconds.
        set_time(options.min_time, options.min_seconds, options_controls::default_min_time);
        set_time(options.max_time, options.max_seconds, options_controls::default_max_time);
    }
}

module_session::module_session(const module_arguments& arguments, const file_locations& locations,
                               module_services services, int width, int height)
    : services_(services),
      palette_(services.messages),
      random_(services.seed.value_or(current_time_of_day_seed())),
      pacing_(services.clock, services.refresh_rate) {
    // The shared generator is seeded once more, after the engine's own took its seed.
    random_.uniform.set_seed(services.seed.value_or(current_time_of_day_seed()));
    read_configuration(options_, locations.configuration_folder());
    // The options must be final before read_library, which locates the library file through them.
    apply_module_options(arguments, options_, services_.messages);

    // The palette folder is set before the rules list its files.
    palette_.set_palette_dir(locations);
    // Lists the palette files, as the form's creation does.
    form_rules_.emplace(form_, palette_);

    // Throws module_error when there is no library or no setting in it, before any session exists.
    read_library(arguments, locations);
    choose_first_setting(arguments);
    // A setting without a palette of ours still gets colours from the first palette there is.
    if (!form_.palette_list.has_selection() && form_.palette_list.count() > 0) form_.palette_list.set_item_index(0);

    // Built only now, so the engine starts from the chosen setting and the fallback palette.
    session_.emplace(animation_session_parts{form_, palette_, random_, services_.messages, services_.clock}, width,
                     height);
    // The cycler gets the shared uniform generator and two callbacks: one puts a random setting on
    // the form, and the other restarts the session through rebuild, so a failed restart leaves the
    // old engine running.
    cycler_.emplace(auto_cycler_parts{options_, random_.uniform, services_.clock,
                                      [this](bool tagged_only) { pick_random_setting(tagged_only); },
                                      [this] { rebuild([this] { session_->restart(); }); }});
}

void module_session::read_library(const module_arguments& arguments, const file_locations& locations) {
    const std::optional<std::filesystem::path> path = module_library_file(arguments, options_, locations);
    // The message names the configured location's packed and plain paths.
    if (!path) {
        const settings_file_location file = configured_settings_file(options_, locations.settings_folder());
        throw module_error("No settings library: neither " + file.packed_path().string() + " nor " +
                               file.plain_path().string() + " is there",
                           module_exit_failure);
    }
    library_path_ = *path;
    std::vector<std::uint8_t> text;
    try {
        text = read_library_text(library_path_);
    } catch (const library_file_error& error) {
        throw module_error(error.what(), module_exit_failure);
    }
    // Damage keeps the settings before it, and those still run; with none
    // there is nothing to show.
    first_message damage;
    // Damage goes to first_message rather than the user, so it can be folded into one line with
    // the library's path.
    library_.read_settings(std::string_view(reinterpret_cast<const char*>(text.data()), text.size()), damage);
    // Example: when the damage comes before the first setting, nothing is kept, and the error
    // reads "PATH: no setting to show: " followed by the first damage message.
    if (library_.settings.empty())
        throw module_error(library_path_.string() + ": no setting to show" +
                               (damage.text() ? ": " + *damage.text() : std::string()),
                           module_exit_failure);
    // When settings remain, the damage is still shown once, prefixed by the path.
    if (damage.text()) services_.messages.show_message(library_path_.string() + ": " + *damage.text());
}

void module_session::choose_first_setting(const module_arguments& arguments) {
    if (arguments.setting) {
        const auto named = std::find_if(library_.settings.begin(), library_.settings.end(),
                                        [&](const Quor_setting& setting) {
                                            // A setting with no control lines never matches, just
                                            // as in apply_named_setting.
                                            return !setting.control_strings.empty() && setting.name() == *arguments.setting;
                                        });
        if (named != library_.settings.end()) {
            try {
                // Applied with lines_to_controls directly, so here the designed speed does not
                // follow the speed bar as it does in apply_setting.
                lines_to_controls(form_, named->control_strings);
                return;
            } catch (const control_error& error) {
                // The lines before the refused one stay on the form, and the random pick below is
                // applied over them.
                services_.messages.show_message("The setting \"" + *arguments.setting + "\" cannot be applied (" +
                                                error.what() + "); one is chosen at random");
            }
        } else {
            services_.messages.show_message("No setting \"" + *arguments.setting + "\" in " + library_path_.string() +
                                            "; one is chosen at random");
        }
    }
    // Reached when no name was given, when the name was not found, or when its lines were refused;
    // tagged_only follows --all.
    pick_random_setting(!arguments.all_settings);
}

void module_session::pick_random_setting(bool tagged_only) {
    try {
        // A refused line is shown and not rethrown, so neither the constructor nor the cycler's
        // callback throws on it.
        library_.pick_random_setting(tagged_only, random_.uniform, form_);
    } catch (const control_error& error) {
        // The form keeps the lines applied before the bad one, as at the program's start.
        services_.messages.show_message(error.what());
    }
}

void module_session::rebuild(const std::function<void()>& change) {
    // An engine that cannot be built is told once; the old one runs on.
    try {
        change();
    } catch (const std::exception& error) {
        services_.messages.show_message(error.what());
    }
}

void module_session::resize(int width, int height) {
    rebuild([&] { session_->resize(width, height); });
}

// Each call also marks the session as display-paced through frame_pacing; with speed fixing off,
// it returns the wait until the display's next refresh.
double module_session::seconds_until_next_frame() { return pacing_.seconds_until_frame(*session_); }

// The frame always runs, and the return value says whether to show it. The cycler checks after the
// frame, so a setting it switches to shows from the next step.
bool module_session::step() {
    session_->step();
    const bool show = pacing_.frame_ran(*session_);
    cycler_->frame();
    return show;
}

}  // namespace quor
