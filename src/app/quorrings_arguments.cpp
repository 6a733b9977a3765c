/*
 * Turns the command line of quorrings into a program_arguments in two stages. One pass reads every
 * argument as an option: the player options go to take_player_option, and the mode options are
 * noted. Then checks make sure the chosen mode fits the other options. --wallpaper or --saver
 * settle the mode only after the pass, so a module target, --list-screens or --screen given with
 * them is refused. Otherwise --output is refused, --list-screens turns the full-screen mode into
 * listing, and player options beyond a lone setting need a module target.
 */
#include "app/quorrings_arguments.h"

#include <cstdint>

namespace quor {

program_arguments parse_program_arguments(argument_list arguments) {
    program_arguments result;
    bool module_option_seen = false;
    bool list_screens = false;
    std::optional<program_mode> layer_mode;  // --wallpaper or --saver
    auto module_mode = [&result](module_target target) {
        result.mode = program_mode::module;
        result.module.target = target;
    };
    // Every argument must be an option; a bare word anywhere stops the parse.
    while (!arguments.at_end()) {
        const std::string_view argument = arguments.next();
        const std::optional<std::string_view> option = option_name(argument);
        if (!option) throw usage_error("unexpected argument " + std::string(argument));
        const std::string_view name = *option;
        // Player options are tried first, so a name they claim never reaches the branches below.
        if (take_player_option(name, argument, arguments, result.module)) {
            module_option_seen = true;
        } else if (name == "screen") {
            result.screen = std::string(arguments.value_of(argument));
        } else if (name == "wallpaper" || name == "saver") {
            const program_mode mode = name == "wallpaper" ? program_mode::wallpaper : program_mode::saver;
            // Repeating the same layer option is accepted; only a mix of the two is refused.
            if (layer_mode && *layer_mode != mode)
                throw usage_error("--wallpaper and --saver cannot be given together");
            layer_mode = mode;
        } else if (name == "output") {
            result.output = std::string(arguments.value_of(argument));
        } else if (name == "list-screens") {
            list_screens = true;
        } else if (name == "root") {
            // Each of --root, -window and --window-id overwrites the target, so the last one given
            // decides it.
            module_mode(module_target::root);
        } else if (name == "window") {
            module_mode(module_target::own_window);
        } else if (name == "window-id") {
            const std::string_view text = arguments.value_of(argument);
            const auto id = parse_window_id(text);
            if (!id)
                throw usage_error(std::string(argument) + " wants a window id, decimal or 0x hexadecimal, not " +
                                  std::string(text));
            module_mode(module_target::window_id);
            result.module.window_id = *id;
        } else {
            throw usage_error("unknown option " + std::string(argument));
        }
    }
    // The layer modes return here, so the full-screen and module checks below never see them.
    if (layer_mode) {
        if (result.mode == program_mode::module)
            throw usage_error("--wallpaper and --saver draw on Wayland outputs, not in an X window: leave out " +
                              std::string(result.module.target == module_target::root        ? "--root"
                                          : result.module.target == module_target::window_id ? "--window-id"
                                                                                             : "-window"));
        if (list_screens)
            throw usage_error("--list-screens is for the full-screen program, not --wallpaper or --saver");
        if (result.screen)
            throw usage_error("--screen is for the full-screen program; --wallpaper and --saver take --output");
        result.mode = *layer_mode;
        return result;
    }
    if (result.output) throw usage_error("--output is for --wallpaper and --saver");
    if (list_screens) {
        if (result.mode == program_mode::module)
            throw usage_error("--list-screens is for the full-screen program, not a module");
        result.mode = program_mode::list_screens;
    }
    // The full-screen program takes the setting to start with, and nothing else of the module's.
    const player_options& chosen = result.module;
    // True when the pixel size is still 1 and none of all, cycle, min time, max time or settings
    // file is set, which leaves at most a setting.
    const bool setting_alone = !chosen.all_settings && !chosen.cycle && !chosen.min_time && !chosen.max_time &&
                               !chosen.settings_file && chosen.pixel_size == 1;
    // For example, "quorrings --setting X" stays full-screen with X as its first setting;
    // "quorrings --setting X --list-screens" falls through and is refused below.
    if (module_option_seen && result.mode == program_mode::full_screen && setting_alone) return result;
    if (module_option_seen && result.mode != program_mode::module)
        throw usage_error("the screensaver options need --root, --window-id, -window, --wallpaper or --saver");
    // Reached with --screen only in the full-screen and module modes; the full-screen mode keeps
    // it.
    if (result.mode == program_mode::module && result.screen)
        throw usage_error("--screen is for the full-screen program, not a module");
    return result;
}

}  // namespace quor
