/*
 * Decides where the program reads and writes its files. A non-empty QUORRINGS_HOME, or a writable
 * executable folder holding a palette folder, makes every location one portable folder. Otherwise
 * shipped data is read from ../share/quorrings beside the executable, and the user's folders come
 * from the XDG variables or their defaults under the home folder. make_private_folder creates
 * missing folders with owner-only access. The environment is passed in as a lookup, so the choice
 * can be worked out for any environment and not only the process's own.
 */
#include "platform/file_locations.h"

#include <cerrno>
#include <cstdlib>

#if __has_include(<unistd.h>)
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>
#define QUOR_HAVE_POSIX 1
#endif

namespace quor {

namespace {

namespace fs = std::filesystem;

bool writable_folder(const fs::path& folder) {
#ifdef QUOR_HAVE_POSIX
    // X_OK is needed as well as W_OK, since nothing can be created in a folder that cannot be
    // searched; without POSIX the folder is taken as writable.
    return ::access(folder.c_str(), W_OK | X_OK) == 0;
#else
    return true;
#endif
}

bool is_folder(const fs::path& path) {
    std::error_code error;
    // With the error_code overload, a missing or unreadable path is simply not a folder instead of
    // an exception.
    return fs::is_directory(path, error);
}

// The user's home: $HOME, or the account's home where it is not set.
fs::path home_folder(const environment_lookup& environment) {
    if (const auto home = environment("HOME"); home && !home->empty()) return *home;
#ifdef QUOR_HAVE_POSIX
    // getpwuid can return null or an entry without a home; then "/" is used.
    if (const passwd* account = ::getpwuid(::getuid()); account && account->pw_dir) return account->pw_dir;
#endif
    return "/";
}

// An XDG base folder: the variable when it holds an absolute path, else the
// default below the home folder.
fs::path base_folder(const environment_lookup& environment, const char* variable, const fs::path& fallback) {
    // A relative or empty value is ignored, e.g. XDG_CONFIG_HOME=config gives $HOME/.config before
    // the caller adds "quorrings".
    if (const auto value = environment(variable); value && fs::path(*value).is_absolute()) return fs::path(*value);
    return home_folder(environment) / fallback;
}

}  // namespace

std::filesystem::path executable_folder() {
    std::error_code error;
    // Where /proc/self/exe cannot be read, the current folder is used instead, and an empty path
    // if even that fails.
    const fs::path self = fs::read_symlink("/proc/self/exe", error);
    if (!error) return self.parent_path();
    return fs::current_path(error);
}

environment_lookup process_environment() {
    return [](const char* name) -> std::optional<std::string> {
        if (const char* value = std::getenv(name)) return std::string(value);
        return std::nullopt;
    };
}

file_locations file_locations::portable(std::filesystem::path folder) {
    // "dir/" and "dir" are one folder; messages name it without a doubled separator.
    folder = folder.lexically_normal();
    // lexically_normal keeps a trailing separator: "dir/" stays "dir/", has no filename, and
    // becomes "dir"; "/" is its own root and is left alone.
    if (!folder.has_filename() && folder.has_parent_path() && folder != folder.root_path())
        folder = folder.parent_path();
    file_locations locations;
    locations.portable_ = true;
    locations.data_folder_ = folder;
    locations.palette_folders_ = {folder / palette_folder_name};
    locations.settings_folder_ = folder;
    locations.state_folder_ = folder;
    locations.configuration_folder_ = std::move(folder);
    return locations;
}

file_locations file_locations::for_executable(const fs::path& executable_folder,
                                              const environment_lookup& environment) {
    // Made absolute, so that messages name full paths.
    if (const auto home = environment("QUORRINGS_HOME"); home && !home->empty()) {
        std::error_code error;
        const fs::path folder = fs::absolute(fs::path(*home), error);
        // If absolute fails, the value is used as typed; an empty QUORRINGS_HOME was skipped above
        // and falls through to the other rules.
        return portable(error ? fs::path(*home) : folder);
    }
    // Both are needed: a palette folder beside the executable and the right to write there, so a
    // read-only folder with a palette folder counts as installed.
    if (is_folder(executable_folder / palette_folder_name) && writable_folder(executable_folder))
        return portable(executable_folder);

    file_locations locations;
    locations.portable_ = false;
    // For example, /usr/bin gives /usr/share/quorrings, with lexically_normal removing the bin/..
    // pair.
    locations.data_folder_ = (executable_folder / ".." / "share" / "quorrings").lexically_normal();
    const fs::path user_data = base_folder(environment, "XDG_DATA_HOME", fs::path(".local") / "share") / "quorrings";
    // Shipped folder first, user's second; readers that let later folders win rely on this order.
    locations.palette_folders_ = {locations.data_folder_ / palette_folder_name, user_data / palette_folder_name};
    locations.settings_folder_ = user_data;
    locations.configuration_folder_ = base_folder(environment, "XDG_CONFIG_HOME", ".config") / "quorrings";
    locations.state_folder_ = base_folder(environment, "XDG_STATE_HOME", fs::path(".local") / "state") / "quorrings";
    return locations;
}

file_locations file_locations::for_this_program() { return for_executable(executable_folder(), process_environment()); }

bool make_private_folder(const fs::path& folder, std::error_code& error) {
    error.clear();
    // An existing folder is accepted as it is, and its mode is not changed.
    if (is_folder(folder)) return true;
    // Parents are created first; the test against parent_path() ends the recursion at a root,
    // whose parent is itself, and a relative single name has no parent.
    if (folder.has_parent_path() && folder.parent_path() != folder && !make_private_folder(folder.parent_path(), error))
        return false;
#ifdef QUOR_HAVE_POSIX
    // EEXIST is allowed because the folder may appear between the check and mkdir; the 0700 mode
    // is further narrowed by the umask.
    if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) {
        error = std::error_code(errno, std::generic_category());
        return false;
    }
#else
    fs::create_directory(folder, error);
    if (error) return false;
#endif
    // EEXIST also comes when a plain file has the name; that case is reported as not_a_directory.
    if (is_folder(folder)) return true;
    error = std::make_error_code(std::errc::not_a_directory);
    return false;
}

}  // namespace quor
