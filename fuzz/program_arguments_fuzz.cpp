// Reads arbitrary arguments as the command line of `quorrings`, as its main
// does: --help and --version first, then the arguments parsed or refused with
// a usage error. A command line that parses names one mode and only what that
// mode takes, its cycle times are checked as the module and the Wayland front
// ends check them, and written out again it parses to the same.

#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "app/quorrings_arguments.h"
#include "fuzz_arguments.h"
#include "fuzz_check.h"
#include "session/library_player.h"
#include "storage/options_controls.h"

namespace {

using quor::module_target;
using quor::program_mode;

// Turns parsed arguments back into words for a second parse. full_screen writes no mode word, each
// optional is written only when set, and pixel_size only when it is not 1. check_same then expects
// the parser to give full_screen and a pixel size of 1 again when those words are absent.
std::vector<std::string> written(const quor::program_arguments& arguments) {
    std::vector<std::string> words;
    const quor::module_arguments& module = arguments.module;
    switch (arguments.mode) {
        case program_mode::full_screen: break;
        case program_mode::list_screens: words.push_back("--list-screens"); break;
        case program_mode::wallpaper: words.push_back("--wallpaper"); break;
        case program_mode::saver: words.push_back("-saver"); break;
        case program_mode::module:
            // A module target writes its own word. window_id also writes the number, so a window
            // id of 42 becomes "--window-id" "42".
            if (module.target == module_target::root) words.push_back("-root");
            if (module.target == module_target::own_window) words.push_back("-window");
            if (module.target == module_target::window_id)
                words.insert(words.end(), {"--window-id", std::to_string(module.window_id)});
            break;
    }
    // Screen and output are written whatever the mode. check_mode_takes_what_was_given has already
    // held that they only come with modes that take them, so the rewritten line should parse
    // rather than be refused.
    if (arguments.screen) words.insert(words.end(), {"--screen", *arguments.screen});
    if (arguments.output) words.insert(words.end(), {"--output", *arguments.output});
    if (module.setting) words.insert(words.end(), {"--setting", *module.setting});
    if (module.all_settings) words.push_back("--all");
    // cycle is an optional bool, and each of its three states has its own spelling: unset writes
    // nothing, true writes --cycle and false writes --no-cycle.
    if (module.cycle) words.push_back(*module.cycle ? "--cycle" : "--no-cycle");
    if (module.min_time) words.insert(words.end(), {"--min-time", std::to_string(*module.min_time)});
    if (module.max_time) words.insert(words.end(), {"--max-time", std::to_string(*module.max_time)});
    if (module.settings_file) words.insert(words.end(), {"--settings-file", module.settings_file->string()});
    if (module.pixel_size != 1) words.insert(words.end(), {"--pixel-size", std::to_string(module.pixel_size)});
    return words;
}

// Compares two parses field by field. The target is compared only in module mode, and window_id
// only for the window_id target, because written emits them only there and other modes may leave
// them at any value.
void check_same(const quor::program_arguments& first, const quor::program_arguments& second) {
    QUOR_FUZZ_CHECK(first.mode == second.mode);
    QUOR_FUZZ_CHECK(first.screen == second.screen && first.output == second.output);
    const quor::module_arguments& a = first.module;
    const quor::module_arguments& b = second.module;
    if (first.mode == program_mode::module) {
        QUOR_FUZZ_CHECK(a.target == b.target);
        if (a.target == module_target::window_id) QUOR_FUZZ_CHECK(a.window_id == b.window_id);
    }
    QUOR_FUZZ_CHECK(a.setting == b.setting && a.all_settings == b.all_settings && a.cycle == b.cycle);
    QUOR_FUZZ_CHECK(a.min_time == b.min_time && a.max_time == b.max_time);
    QUOR_FUZZ_CHECK(a.settings_file == b.settings_file && a.pixel_size == b.pixel_size);
}

// Checks that a parsed command line carries only what its mode takes, and that any cycle times it
// gives are ones the front ends accept.
void check_mode_takes_what_was_given(const quor::program_arguments& arguments) {
    const quor::module_arguments& module = arguments.module;
    const bool layer = arguments.mode == program_mode::wallpaper || arguments.mode == program_mode::saver;
    // Any mode must keep the pixel size within 1 to largest_pixel_size, including the default of
    // 1.
    QUOR_FUZZ_CHECK(module.pixel_size >= 1 && module.pixel_size <= quor::largest_pixel_size);
    // An output is only taken by the layer modes, wallpaper and saver.
    QUOR_FUZZ_CHECK(!arguments.output || layer);
    if (arguments.screen)
        QUOR_FUZZ_CHECK(arguments.mode == program_mode::full_screen || arguments.mode == program_mode::list_screens);
    // A window id must be nonzero and fit in 32 bits.
    if (arguments.mode == program_mode::module && module.target == module_target::window_id)
        QUOR_FUZZ_CHECK(module.window_id >= 1 && module.window_id <= UINT32_MAX);
    // These two modes return here, before the cycle-time check, because they must carry no timing
    // at all.
    if (arguments.mode == program_mode::full_screen || arguments.mode == program_mode::list_screens) {
        // The full-screen program takes the setting to start with, and nothing else of the module's.
        QUOR_FUZZ_CHECK(!module.all_settings && !module.cycle && !module.min_time && !module.max_time);
        QUOR_FUZZ_CHECK(!module.settings_file && module.pixel_size == 1);
        if (arguments.mode == program_mode::list_screens) QUOR_FUZZ_CHECK(!module.setting);
        return;
    }
    // command_line_cycle_times either gives no pair when no times were set, or a pair that
    // valid_cycle_times accepts. A bad combination must instead throw a player_error with a
    // message and the usage exit code.
    try {
        if (const auto times = quor::command_line_cycle_times(module))
            QUOR_FUZZ_CHECK(quor::valid_cycle_times(times->first, times->second));
    } catch (const quor::player_error& error) {
        QUOR_FUZZ_CHECK(error.what()[0] != '\0' && error.exit_code() == quor::exit_usage);
    }
}

}  // namespace

// fuzz_arguments splits the bytes into words and fuzz_argv presents them as argc and argv, in the
// same order main sees them.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::vector<std::string> words = fuzz_arguments(data, size);
    fuzz_argv command_line(words);
    std::ostringstream out;
    // When --help or --version is answered, nothing else is parsed. The text must begin either
    // with the usage line or with the program name.
    if (quor::answer_standard_options(command_line.argc(), command_line.argv(), quor::quorrings_program_description,
                                      out)) {
        QUOR_FUZZ_CHECK(out.str().starts_with("usage: quorrings") || out.str().starts_with("quorrings "));
        return 0;
    }
    quor::program_arguments arguments;
    try {
        // A refused command line must report through report_usage_error with exit_usage and carry
        // a non-empty message.
        arguments = quor::parse_program_arguments(quor::argument_list(command_line.argc(), command_line.argv()));
    } catch (const quor::usage_error& error) {
        std::ostringstream err;
        QUOR_FUZZ_CHECK(quor::report_usage_error(error, quor::quorrings_program_description, err) == quor::exit_usage);
        QUOR_FUZZ_CHECK(error.what()[0] != '\0');
        return 0;
    }
    check_mode_takes_what_was_given(arguments);
    // The second parse of the rewritten words is not guarded: a usage error here escapes and ends
    // the run as a failure.
    check_same(arguments, quor::parse_program_arguments(quor::argument_list(written(arguments))));
    return 0;
}
