/*
 * Reads a whole file into memory and writes one through a staged file beside the target. The
 * staged file is then either renamed over the target or given the name only if that name is free.
 * read_whole_file tells a missing file apart from one that could not be read. Where POSIX calls
 * exist, sync_folder_of also flushes the folder after a rename.
 */
#include "storage/file_bytes.h"

#include "storage/staged_file.h"

#include <cstdio>
#include <system_error>

#if __has_include(<unistd.h>)
#include <fcntl.h>
#include <unistd.h>
// Folder syncing is compiled in only where <unistd.h> exists; elsewhere sync_folder_of does
// nothing.
#define QUOR_HAVE_FSYNC 1
#endif

namespace quor {

file_read_result read_whole_file(const std::filesystem::path& path) {
    file_read_result result;
    std::error_code error;
    const auto status = std::filesystem::status(path, error);
    // This is checked before `error`, so a missing file counts as missing whether or not the call
    // also set an error.
    if (status.type() == std::filesystem::file_type::not_found) {
        result.status = file_read_status::missing;
        return result;
    }
    // An error of any other kind, a folder or another non-regular file gives the default failed
    // status.
    if (error || !std::filesystem::is_regular_file(status)) return result;

    std::FILE* file = std::fopen(path.string().c_str(), "rb");
    if (file == nullptr) return result;
    std::vector<std::uint8_t> bytes;
    std::uint8_t chunk[65536];
    std::size_t got = 0;
    while ((got = std::fread(chunk, 1, sizeof chunk, file)) > 0) bytes.insert(bytes.end(), chunk, chunk + got);
    // fread returning 0 means either the end or an error; ferror tells them apart, and an error
    // discards everything read so far.
    const bool failed = std::ferror(file) != 0;
    std::fclose(file);
    if (failed) return result;
    result.status = file_read_status::read;
    result.bytes = std::move(bytes);
    return result;
}

// After a rename the new name is durable only once the folder is: a power cut
// before that could bring the old file back after "saved".
void sync_folder_of(const std::filesystem::path& path) {
#ifdef QUOR_HAVE_FSYNC
    // A bare file name means the current folder.
    const std::filesystem::path folder = path.has_parent_path() ? path.parent_path() : std::filesystem::path(".");
    const int descriptor = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // A folder that cannot be opened is skipped silently, like a refused sync.
    if (descriptor < 0) return;
    ::fsync(descriptor);
    ::close(descriptor);
#else
    (void)path;
#endif
}

namespace {

// Staged beside `path` under a name of its own, so two writers never share one.
template <typename Commit>
bool write_staged(const std::filesystem::path& path, std::span<const std::uint8_t> bytes, Commit commit) {
    try {
        staged_file file(path);
        // An empty write is skipped so that an empty file can still be committed; a short write
        // returns false without committing.
        if (!bytes.empty() && std::fwrite(bytes.data(), 1, bytes.size(), file.stream()) != bytes.size()) return false;
        return commit(file);
    } catch (const staged_file_error&) {
        return false;
    }
}

}  // namespace

bool write_file_atomically(const std::filesystem::path& path, std::span<const std::uint8_t> bytes) {
    return write_staged(path, bytes, [](staged_file& file) {
        file.commit();
        return true;
    });
}

bool create_new_file(const std::filesystem::path& path, std::span<const std::uint8_t> bytes) {
    return write_staged(path, bytes, [](staged_file& file) { return file.commit_new(); });
}

}  // namespace quor
