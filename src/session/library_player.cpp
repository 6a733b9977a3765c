/*
 * Builds a player that shows settings from a library file. It reads the stored configuration, lays
 * the command-line options over it, finds and reads the library, and chooses the first setting. It
 * then hands the form to a frame driver that cycles through pick_random_setting. Failures that end
 * the player are thrown as player_error with an exit code. run_player_front_end catches these and
 * any other exception, shows the message and returns the code. A setting that cannot be applied is
 * only reported, and a random or partly applied setting runs on.
 */
#include "session/library_player.h"

#include "engine/control_error.h"
#include "platform/command_line.h"
#include "storage/configuration.h"
#include "storage/library_file.h"
#include "storage/setting_conversion.h"
#include "storage/settings_file.h"
#include "session/setting_rules.h"

#include <signal.h>

#include <algorithm>
#include <cstdint>
#include <exception>
#include <limits>
#include <string_view>
#include <system_error>
#include <vector>

namespace quor {

namespace {

bool file_exists(const std::filesystem::path& path) {
    std::error_code error;
    // The error_code overload makes a path that cannot be examined count as absent instead of
    // throwing.
    return std::filesystem::is_regular_file(path, error);
}

// A number of seconds beyond 32 bits is as far out of range as the nearer limit.
std::int32_t seconds_within_32_bits(std::int64_t seconds) {
    // Example: 5,000,000,000 seconds becomes 2,147,483,647 and is then judged like any other time.
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(seconds, std::numeric_limits<std::int32_t>::min(),
                                                              std::numeric_limits<std::int32_t>::max()));
}

void set_time(edit_box& box, std::int32_t& seconds, std::int32_t value) {
    // The stored seconds and the box's text are set together so the form shows the value in use.
    seconds = value;
    box.set_text(std::to_string(value));
}

}  // namespace

std::optional<std::filesystem::path> player_library_file(const player_options& arguments,
                                                         const options_controls& options,
                                                         const file_locations& locations) {
    // A file named on the command line is returned as given, without checking that it exists.
    if (arguments.settings_file) return arguments.settings_file;
    settings_file_location file = configured_settings_file(options, locations.settings_folder());
    const auto present = [](const settings_file_location& location) {
        return file_exists(location.packed_path()) || file_exists(location.plain_path());
    };
    // Outside a portable install, when neither form of the configured file is in the settings
    // folder, the search moves to the data folder.
    if (!locations.is_portable() && !present(file)) file.program_directory = locations.data_folder();
    // The configured form, packed or plain, is tried first, then the other; the first regular file
    // found is returned.
    for (const auto& path : {file.chosen_path(), file.packed ? file.plain_path() : file.packed_path()})
        if (file_exists(path)) return path;
    return std::nullopt;
}

std::optional<std::pair<std::int32_t, std::int32_t>> command_line_cycle_times(const player_options& arguments) {
    if (!arguments.min_time && !arguments.max_time) return std::nullopt;
    // A time missing from the command line takes its default, not the configured value, and the
    // pair is validated together.
    const std::int32_t shortest =
        arguments.min_time ? seconds_within_32_bits(*arguments.min_time) : options_controls::default_min_time;
    const std::int32_t longest =
        arguments.max_time ? seconds_within_32_bits(*arguments.max_time) : options_controls::default_max_time;
    if (!valid_cycle_times(shortest, longest)) throw player_error(invalid_times_message, exit_usage);
    return std::pair{shortest, longest};
}

void apply_player_options(const player_options& arguments, options_controls& options, message_box& messages) {
    // Cycling is overridden only when given, but the tagged and all choices are always set from
    // the command line.
    if (arguments.cycle) options.Run_mode.set_checked(*arguments.cycle);
    options.cycle_tagged.set_checked(!arguments.all_settings);
    options.cycle_all.set_checked(arguments.all_settings);

    if (const auto times = command_line_cycle_times(arguments)) {
        set_time(options.min_time, options.min_seconds, times->first);
        set_time(options.max_time, options.max_seconds, times->second);
    } else if (options.Run_mode.checked() && !valid_cycle_times(options.min_seconds, options.max_seconds)) {
        // A hand-edited configuration: cycling on every frame, or never, is no screensaver.
        messages.show_message(invalid_times_message);
        set_time(options.min_time, options.min_seconds, options_controls::default_min_time);
        set_time(options.max_time, options.max_seconds, options_controls::default_max_time);
    }
}

library_player::library_player(const player_options& arguments, const file_locations& locations,
                               player_services services, int width, int height)
    : services_(services), palette_(services.messages), random_(services.seed) {
    // The configuration is read first so that the command-line options applied next take
    // precedence over it.
    read_configuration(options_, locations.configuration_folder());
    apply_player_options(arguments, options_, services_.messages);

    palette_.set_palette_dir(locations);
    list_palette_files(form_, palette_);

    // The library and the first setting must be in the form before the driver is built, since the
    // session builds its engine from the form.
    read_library(arguments, locations);
    choose_first_setting(arguments);
    fall_back_to_first_palette(form_);

    driver_.emplace(frame_driver_parts{{form_, palette_, random_, services_.messages, services_.clock},
                                       services_.refresh_rate,
                                       arguments.pixel_size,
                                       &options_,
                                       [this](bool tagged_only) { pick_random_setting(tagged_only); },
                                       {}},
                    width, height);
}

void library_player::read_library(const player_options& arguments, const file_locations& locations) {
    const std::optional<std::filesystem::path> path = player_library_file(arguments, options_, locations);
    if (!path) {
        // The message names both forms of the configured file in the settings folder, even when
        // the search also looked elsewhere.
        const settings_file_location file = configured_settings_file(options_, locations.settings_folder());
        throw player_error("No settings library: neither " + file.packed_path().string() + " nor " +
                               file.plain_path().string() + " is there",
                           player_exit_failure);
    }
    library_path_ = *path;
    std::vector<std::uint8_t> text;
    try {
        // A failed read becomes a player_error, so the player ends with the failure code.
        text = read_library_text(library_path_);
    } catch (const library_file_error& error) {
        throw player_error(error.what(), player_exit_failure);
    }
    // Damage keeps the settings before it, and those still run; with none
    // there is nothing to show.
    collected_messages damage;
    library_.read_settings(std::string_view(reinterpret_cast<const char*>(text.data()), text.size()), damage);
    // Only the first damage message is reported, whether the player stops here or goes on.
    if (library_.settings.empty())
        throw player_error(library_path_.string() + ": no setting to show" +
                               (damage.texts.empty() ? std::string() : ": " + damage.texts.front()),
                           player_exit_failure);
    if (!damage.texts.empty()) services_.messages.show_message(library_path_.string() + ": " + damage.texts.front());
}

void library_player::choose_first_setting(const player_options& arguments) {
    if (arguments.setting) {
        const auto named =
            std::find_if(library_.settings.begin(), library_.settings.end(), [&](const Quor_setting& setting) {
                // A setting with no control strings never matches by name.
                return !setting.control_strings.empty() && setting.name() == *arguments.setting;
            });
        if (named != library_.settings.end()) {
            try {
                // On a control_error the message is shown and the code falls through to a random
                // pick.
                apply_setting(form_, named->control_strings);
                return;
            } catch (const control_error& error) {
                services_.messages.show_message("The setting \"" + *arguments.setting + "\" cannot be applied (" +
                                                error.what() + "); one is chosen at random");
            }
        } else {
            services_.messages.show_message("No setting \"" + *arguments.setting + "\" in " + library_path_.string() +
                                            "; one is chosen at random");
        }
    }
    // The random pick keeps to tagged settings unless all settings were asked for.
    pick_random_setting(!arguments.all_settings);
}

void library_player::pick_random_setting(bool tagged_only) {
    try {
        // When no row is chosen, the form keeps the setting it already holds.
        if (const auto row = library_.choose_random_setting(tagged_only, random_.uniform))
            apply_setting(form_, library_.settings[*row].control_strings);
    } catch (const control_error& error) {
        // The form keeps the lines applied before the bad one, as at the program's start.
        services_.messages.show_message(error.what());
    }
}

void library_player::resize(int width, int height) {
    // An engine that cannot be built is told once; the old one runs on.
    try {
        driver_->resize(width, height);
    } catch (const std::exception& error) {
        services_.messages.show_message(error.what());
    }
}

int run_player_front_end(const player_options& arguments, message_box& messages,
                         const std::function<int(const termination_signals& signals)>& run) {
    try {
        const termination_signals signals(blocking_calls::restarted);
        ::signal(SIGPIPE, SIG_IGN);
        // The times are validated before the front end runs, so bad times end the player with the
        // usage code. The returned pair is not used here.
        command_line_cycle_times(arguments);
        return run(signals);
    } catch (const player_error& error) {
        messages.show_message(error.what());
        // A player_error carries its own exit code; any other exception ends the player with the
        // general failure code.
        return error.exit_code();
    } catch (const std::exception& error) {
        messages.show_message(error.what());
        return player_exit_failure;
    }
}

}  // namespace quor
