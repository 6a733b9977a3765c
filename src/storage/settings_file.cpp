/*
 * Finds, reads, writes and rescues the settings library's file beside the program, either packed
 * by the LZH coder or as plain text. Loading reads the packed file when it is chosen and present,
 * else the plain one, unpacks and parses it into the library, remembers damaged bytes, and applies
 * a starting setting to the form. Saving writes only a modified library: when it would replace the
 * damaged file it was read from, it first keeps that file under a numbered ".damaged" name, then
 * replaces the target whole. keep_beside and rescue_settings_file both walk numbered names through
 * create_new_file, and progress_shown hides the progress box on every exit from a load or a
 * packing.
 */
#include "storage/settings_file.h"

#include "engine/control_error.h"
#include "platform/file_locations.h"
#include "storage/file_bytes.h"
#include "storage/library_file.h"
#include "storage/lzh_compressor.h"
#include "storage/lzh_exception.h"
#include "storage/setting_conversion.h"

#include <algorithm>
#include <ctime>
#include <string_view>
#include <system_error>
#include <utility>

namespace quor {
namespace {

// Shown with the kept copy's path appended, after a save has moved a damaged file aside.
constexpr const char* kept_damaged_message = "The settings file was damaged when it was read; its original is kept as ";
// Caps the numbered names that keep_beside and rescue_settings_file try; once this many are taken,
// both give up.
constexpr int most_kept_copies = 1000;

// Hides the box however the work under it ends.
class progress_shown {
public:
    // Holds only a reference, so the box must outlive the guard.
    explicit progress_shown(progress_box& progress) : progress_(progress) {}
    // Runs on a normal return and while an exception unwinds alike, so no path out of a load or a
    // packing leaves the box showing.
    ~progress_shown() { progress_.think_hide(); }
    // Not copyable, so each guard hides the box once.
    progress_shown(const progress_shown&) = delete;
    progress_shown& operator=(const progress_shown&) = delete;

private:
    progress_box& progress_;
};

// A view of the same bytes with no copy; it lives no longer than `bytes`.
std::string_view as_text(std::span<const std::uint8_t> bytes) {
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

std::span<const std::uint8_t> as_bytes(std::string_view text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

// "X.damaged", then "X.damaged-2", "X.damaged-3" ...: an earlier kept copy is
// never replaced. Returns the name tried last and whether the copy is there.
std::pair<std::filesystem::path, bool> keep_beside(const damaged_settings_file& damaged) {
    // Kept outside the loop so that the name tried last can be returned on failure.
    std::filesystem::path kept;
    for (int number = 1; number <= most_kept_copies; ++number) {
        kept = damaged.path;
        // Number 1 gives "X.damaged", number 2 gives "X.damaged-2".
        kept += number == 1 ? std::string(".damaged") : ".damaged-" + std::to_string(number);
        if (create_new_file(kept, damaged.bytes)) return {kept, true};
        std::error_code error;
        // Only a name that is already there leads to the next number; when the create failed on a
        // name that is absent, or its existence cannot be checked, the search stops and returns
        // that name with false.
        if (!std::filesystem::exists(kept, error) || error) break;
    }
    // After every number is taken this is "X.damaged-1000" with false.
    return {kept, false};
}

// The library as its file holds it: packed, with the progress box's bar when
// there is one, or plain text.
std::vector<std::uint8_t> file_bytes_of(const settings_library& library, bool packed, progress_box* progress) {
    // Both formats start from the same text; the packed form only recodes it.
    const std::string text = library.write_settings();
    if (!packed) return {text.begin(), text.end()};
    // A guard only when a box is given; it hides the box when the function returns, after packing.
    std::optional<progress_shown> hide_at_end;
    if (progress) {
        hide_at_end.emplace(*progress);
        progress->think_show_bar(compressing_message);
    }
    My_LZH_Compressor compressor;
    // Null when called from a rescue.
    compressor.progressbar = progress;
    compressor.i_s.assign(as_bytes(text));
    compressor.compression(true);
    return compressor.o_s.take();
}

// Used both to build rescue names and to recognise them in rescued_settings_files, so the two
// always agree.
constexpr std::string_view rescued_infix = ".rescued-";

// equivalent reports an error when either path is missing, which counts here as not the same file.
bool same_file(const std::filesystem::path& a, const std::filesystem::path& b) {
    std::error_code error;
    return std::filesystem::equivalent(a, b, error) && !error;
}

}  // namespace

std::filesystem::path settings_file_location::packed_path() const {
    return program_directory / (base_name + std::string(packed_extension));
}

std::filesystem::path settings_file_location::plain_path() const {
    return program_directory / (base_name + std::string(plain_extension));
}

settings_file_location configured_settings_file(const options_controls& options,
                                                const std::filesystem::path& program_directory) {
    // Reads the options as they stand at the call; a later change needs another call.
    return {program_directory, options.Settings_file_name.text(), options.UseCompression.checked()};
}

settings_file_location provide_user_settings_file(const settings_file_location& user,
                                                  const std::filesystem::path& shipped_folder, message_box& messages) {
    // Either format being there counts as the user's own library; an error from exists counts as
    // absent.
    std::error_code error;
    if (std::filesystem::exists(user.packed_path(), error) || std::filesystem::exists(user.plain_path(), error))
        return user;
    // Same name and format, only the folder differs.
    const settings_file_location shipped{shipped_folder, user.base_name, user.packed};
    if (!make_private_folder(user.program_directory, error)) {
        messages.show_message("Cannot create folder " + user.program_directory.string() + " (" + error.message() +
                              ")\r\nChanged settings cannot be saved");
        // Nothing was copied, so the shipped files are read and any save then targets the shipped
        // folder.
        return shipped;
    }
    for (const auto& [from, to] :
         {std::pair{shipped.packed_path(), user.packed_path()}, std::pair{shipped.plain_path(), user.plain_path()}}) {
        const file_read_result read = read_whole_file(from);
        // A shipped format that is missing or unreadable is skipped, so a shipped folder holding
        // only one format copies only that one.
        if (read.status != file_read_status::read) continue;
        // A failed create is tolerated when the target exists after all, so a file already there
        // is neither replaced nor reported.
        if (!create_new_file(to, read.bytes) && !std::filesystem::exists(to, error)) {
            messages.show_message("Cannot create file " + to.string() + "\r\nChanged settings cannot be saved");
            return shipped;
        }
    }
    // Returned even when neither shipped file could be read; the load then reports the missing
    // file.
    return user;
}

bool first_pick_tagged_only(const options_controls& options) {
    // Outside run mode the first pick is always tagged only.
    return options.Run_mode.checked() ? options.cycle_tagged.checked() : true;
}

library_load_result load_settings_library(settings_library& library, const settings_file_location& file,
                                          bool tagged_only, settings_controls& form, uniform_random& random,
                                          progress_box& progress, message_box& messages,
                                          const std::optional<std::string>& first_setting) {
    // Cleared first, so a load that ends the program leaves an empty library and no remembered
    // damage.
    library.settings.clear();
    library.damaged_original.reset();
    progress_shown hide_at_end(progress);

    std::filesystem::path path = file.packed_path();
    file_read_result read;
    if (file.packed) {
        read = read_whole_file(path);
        if (read.status == file_read_status::read) progress.think_show(decompressing_message);
    }
    // A packed file that is there but unreadable keeps this true, so the plain file is not tried
    // and the read error below ends the program.
    const bool packed = file.packed && read.status != file_read_status::missing;
    if (!packed) {
        path = file.plain_path();
        read = read_whole_file(path);
        if (read.status == file_read_status::missing) {
            messages.show_message(missing_settings_file_message);
            // Exit code 0: a missing file is not an error that ends the program with failure.
            return {.end_program = true, .exit_code = 0, .picked_row = std::nullopt};
        }
    }
    if (read.status != file_read_status::read) {
        messages.show_message("Cannot open file " + path.string());
        return {.end_program = true, .exit_code = 1, .picked_row = std::nullopt};
    }

    std::vector<std::uint8_t> text;
    bool damaged = false;
    if (packed) {
        try {
            text = lzh_unpack(read.bytes);
        } catch (const ElzhException&) {
            // A header that the packed bytes cannot fill: read as no text, which
            // the parse reports as damage.
            damaged = true;
        }
    }
    // For a plain file this views read.bytes, so it must not be used once those bytes are moved at
    // the damage check.
    const std::span<const std::uint8_t> plain = packed ? std::span<const std::uint8_t>(text) : read.bytes;
    // Counted in whole KiB: 5000 bytes give 4, and a file under 1024 bytes gives 0.
    progress.set_maximum(static_cast<int>(plain.size() / 1024));

    // read_settings runs first, even after an unpacking failure; its empty text then shows the
    // corruption message, and the or keeps the unpacking failure.
    damaged = !library.read_settings(as_text(plain), messages) || damaged;
    // Keeps the file's raw bytes, the packed ones for a packed file, not the unpacked text.
    if (damaged) library.damaged_original = damaged_settings_file{path, std::move(read.bytes)};

    library_load_result result;
    try {
        if (first_setting) {
            const auto named =
                std::find_if(library.settings.begin(), library.settings.end(), [&](const Quor_setting& setting) {
                    // Blocks with no control lines are passed over; with duplicate names the first
                    // in file order wins.
                    return !setting.control_strings.empty() && setting.name() == *first_setting;
                });
            if (named != library.settings.end()) {
                // Set before the lines are applied, so a row whose lines the form refuses is still
                // returned as picked; a refused random pick returns no row.
                result.picked_row = static_cast<std::size_t>(named - library.settings.begin());
                lines_to_controls(form, named->control_strings);
                library.library_modified = false;
                return result;
            }
            messages.show_message("No setting \"" + *first_setting + "\" in " + path.string() +
                                  "; one is chosen at random");
        }
        // Also reached when a name was given but not found.
        result.picked_row = library.pick_random_setting(tagged_only, random, form);
    } catch (const control_error& error) {
        // The library stays loaded; the form keeps the lines applied before the bad one.
        messages.show_message(error.what());
    }
    // Cleared on every path that keeps the program running, a refused line included.
    library.library_modified = false;
    return result;
}

save_result save_settings_file(settings_library& library, const settings_file_location& file, progress_box& progress,
                               message_box& messages) {
    // Nothing on disk is touched when nothing changed.
    if (!library.library_modified) return save_result::unchanged;

    // Packing happens before any file work, with the bar shown meanwhile.
    const std::vector<std::uint8_t> bytes = file_bytes_of(library, file.packed, &progress);
    // A damaged plain file read while packed is chosen is not this path, so it is not kept and
    // stays remembered.
    const std::filesystem::path path = file.chosen_path();
    // An installed program's user folder may not be there yet; the write below reports it if it cannot be made.
    std::error_code ignored;
    make_private_folder(file.program_directory, ignored);

    if (library.damaged_original && same_file(library.damaged_original->path, path)) {
        const auto [kept, is_kept] = keep_beside(*library.damaged_original);
        // Failing to keep the copy stops the save before writing, so the damaged bytes are not
        // replaced; library_modified stays set.
        if (!is_kept) {
            messages.show_message("Cannot create file " + kept.string());
            return save_result::failed;
        }
        // Forgotten once kept, so a later save keeps no second copy.
        library.damaged_original.reset();
        messages.show_message(kept_damaged_message + kept.string());
    }

    // A copy kept above stays kept even when this write fails; library_modified stays set so a
    // later save retries.
    if (!write_file_atomically(path, bytes)) {
        messages.show_message("Cannot create file " + path.string());
        return save_result::failed;
    }
    library.library_modified = false;
    return save_result::saved;
}

// Keeps the copy whatever file a save would target.
std::optional<std::filesystem::path> keep_damaged_original(settings_library& library) {
    if (!library.damaged_original) return std::nullopt;
    const auto [kept, is_kept] = keep_beside(*library.damaged_original);
    // On failure the library still remembers the damaged file, so a later save or call tries
    // again.
    if (!is_kept) return std::nullopt;
    library.damaged_original.reset();
    return kept;
}

std::optional<std::filesystem::path> rescue_settings_file(const settings_library& library,
                                                          const settings_file_location& file,
                                                          const std::filesystem::path& folder) {
    std::error_code error;
    // The folder is made before packing, so an unusable folder costs no packing work.
    if (!make_private_folder(folder, error)) return std::nullopt;
    // A rescue runs while the program ends: nothing shows its progress.
    const std::vector<std::uint8_t> bytes = file_bytes_of(library, file.packed, nullptr);
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    // localtime_r is the POSIX reentrant form; the stamp is local time.
    localtime_r(&now, &local);
    char stamp[32];
    // Fifteen characters, so the buffer always holds them.
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    // The rescue carries the extension of the format it is written in.
    const std::string extension = file.chosen_path().extension().string();
    // Two rescues within one second get names of their own.
    for (int number = 1; number <= most_kept_copies; ++number) {
        std::string name = file.base_name + std::string(rescued_infix) + stamp;
        // The first try has no suffix; the second gives "NAME.rescued-STAMP-2" and the extension.
        if (number > 1) name.append(1, '-').append(std::to_string(number));
        const std::filesystem::path path = folder / (name + extension);
        if (create_new_file(path, bytes)) return path;
        // A failure on a name that is absent is not a clash, so no further number is tried.
        if (!std::filesystem::exists(path, error)) return std::nullopt;
    }
    return std::nullopt;
}

std::vector<std::filesystem::path> rescued_settings_files(const settings_file_location& file,
                                                          const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> found;
    const std::string prefix = file.base_name + std::string(rescued_infix);
    std::error_code error;
    // A folder that cannot be listed gives an empty list; an error while listing keeps the names
    // found so far.
    for (std::filesystem::directory_iterator entry(folder, error), end; !error && entry != end; entry.increment(error))
        if (entry->path().filename().string().starts_with(prefix)) found.push_back(entry->path());
    // The time stamp in the name orders them.
    std::sort(found.begin(), found.end());
    return found;
}

}  // namespace quor
