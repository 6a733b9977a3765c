/*
 * Finds one setting by name in a library file and puts it on the settings form, turning each
 * failure along the way into a named_setting_error. The whole file is read, parsed with any damage
 * sent to the caller's message box, then searched in order; the first match is applied through
 * apply_setting, so the designed speed follows the speed bar.
 */
#include "session/named_setting.h"

#include "session/setting_rules.h"
#include "storage/library_file.h"
#include "storage/setting_conversion.h"
#include "storage/settings_library.h"

#include <exception>
#include <string>

namespace quor {

void apply_named_setting(settings_controls& form, const animation_palette& palette,
                         const std::filesystem::path& library_file, std::string_view name, message_box& messages) {
    std::vector<std::uint8_t> text;
    try {
        text = read_library_text(library_file);
    } catch (const library_file_error& error) {
        throw named_setting_error(error.what());
    }
    settings_library library;
    library.read_settings(std::string_view(reinterpret_cast<const char*>(text.data()), text.size()), messages);
    for (const Quor_setting& setting : library.settings) {
        // A setting with no control lines is skipped even when its name matches, so a later
        // setting of the same name can still be the one applied.
        if (setting.control_strings.empty() || setting.name() != name) continue;
        // The palette list is filled only once a match is found, and before that setting's lines
        // reach the controls.
        list_palette_files(form, palette);
        try {
            apply_setting(form, setting.control_strings);
        } catch (const std::exception& error) {
            throw named_setting_error("setting \"" + std::string(name) + "\" cannot be applied: " + error.what());
        }
        return;
    }
    throw named_setting_error(library_file.string() + ": no setting named \"" + std::string(name) + "\"");
}

}  // namespace quor
