/*
 * Moves the program's options between the options controls and the configuration file in the
 * program directory. It works through two TBag stores that both point at that file: Quor_ini for
 * the main options and added_options for the later ones. read_configuration loads each store,
 * gives each missing key its default, and fills the controls and the seconds fields.
 * write_configuration writes the controls back and then the added options, and reports any failure
 * through the message box.
 */
#include "storage/configuration.h"

#include "engine/control_error.h"
#include "platform/file_locations.h"
#include "storage/file_name_check.h"

#include <string>

namespace quor {
namespace {

void point_at_file(TBag& bag, const std::filesystem::path& program_directory) {
    // When `program_directory` is not empty, the joined path has a folder part, so SetIniFile
    // keeps it as given.
    bag.SetIniFile((program_directory / configuration_file_name).string());
}

// Written only once they differ from their defaults or are there already, so
// that a configuration holds the designed section alone until then.
void write_added_options(options_controls& options) {
    TBag& bag = options.added_options;
    // Pixel size 0 and both boxes clear are the values read_configuration gives when these keys
    // are absent.
    const bool defaults =
        chosen_pixel_size(options) == 0 && !options.show_setting_name.checked() && !options.live_preview.checked();
    // Once the bag holds any item, from loading or an earlier write, all three are written even
    // when back at their defaults. That way a value stored before is overwritten, not left in the
    // file.
    if (defaults && bag.item_count() == 0) return;
    bag.WriteInteger("Pixel_size", chosen_pixel_size(options));
    bag.WriteBool("Show_setting_name", options.show_setting_name.checked());
    bag.WriteBool("Live_preview", options.live_preview.checked());
    bag.SaveToIni();
}

}  // namespace

void read_configuration(options_controls& options, const std::filesystem::path& program_directory) {
    TBag& bag = options.Quor_ini;
    point_at_file(bag, program_directory);
    bag.LoadFromIni();

    options.Start_mode.set_checked(bag.ReadBool("Start_auto_cycling", true));
    // Run_mode starts equal to the start-up choice; only Start_mode is written back.
    options.Run_mode.set_checked(options.Start_mode.checked());
    const bool tagged = bag.ReadBool("Tagged_settings_only", true);
    options.cycle_tagged.set_checked(tagged);
    // The paired controls are always set opposite each other, and so are the compression and text
    // pair below.
    options.cycle_all.set_checked(!tagged);
    // A stored time that does not parse becomes 0, not the default, and no range is checked here.
    options.min_time.set_text(std::to_string(bag.ReadInteger("Min_Time", options_controls::default_min_time)));
    options.max_time.set_text(std::to_string(bag.ReadInteger("Max_Time", options_controls::default_max_time)));
    const bool compressed = bag.ReadBool("Use_Compression", true);
    options.UseCompression.set_checked(compressed);
    options.SaveText.set_checked(!compressed);
    // A stored name that would lead outside the program's directory is not taken.
    std::string file_name = bag.ReadString("Quor_settings_file", default_settings_file_name);
    if (settings_file_name_problem(file_name)) file_name = default_settings_file_name;
    options.Settings_file_name.set_text(file_name);
    // The seconds are parsed back from the box text just set, so they match what the boxes show.
    options.min_seconds = text_to_integer(options.min_time.text());
    options.max_seconds = text_to_integer(options.max_time.text());

    TBag& added = options.added_options;
    point_at_file(added, program_directory);
    added.LoadFromIni();
    choose_pixel_size(options, added.ReadInteger("Pixel_size", 0));
    options.show_setting_name.set_checked(added.ReadBool("Show_setting_name", false));
    options.live_preview.set_checked(added.ReadBool("Live_preview", false));
}

bool write_configuration(options_controls& options, const std::filesystem::path& program_directory,
                         message_box& messages) {
    TBag& bag = options.Quor_ini;
    try {
        point_at_file(bag, program_directory);
        // An installed program's configuration folder is made when first written;
        // when it cannot be, the write below fails and says so, naming the file.
        std::error_code ignored;
        make_private_folder(program_directory, ignored);
        // The start-up choice is stored, not whether cycling runs now.
        bag.WriteBool("Start_auto_cycling", options.Start_mode.checked());
        bag.WriteBool("Tagged_settings_only", options.cycle_tagged.checked());
        // A conversion failure here is caught below before SaveToIni runs, although the values
        // written so far stay in the bag's memory.
        bag.WriteInteger("Min_Time", text_to_integer(options.min_time.text()));
        bag.WriteInteger("Max_Time", text_to_integer(options.max_time.text()));
        bag.WriteBool("Use_Compression", options.UseCompression.checked());
        bag.WriteString("Quor_settings_file", options.Settings_file_name.text());
        // The main options are saved before the added ones; if the second save fails, the first
        // has already reached the file.
        bag.SaveToIni();
        point_at_file(options.added_options, program_directory);
        write_added_options(options);
    } catch (const EBagError& error) {
        messages.show_message(error.what());
        return false;
    } catch (const integer_conversion_error& error) {
        messages.show_message(error.what());
        return false;
    }
    return true;
}

}  // namespace quor
