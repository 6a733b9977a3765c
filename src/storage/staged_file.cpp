/*
 * Writes a file through a temporary beside its target. The constructor removes temporaries left by
 * writers that no longer run, creates ".TARGET.PID.XXXXXX" with mkostemp and opens a stdio stream
 * on it. The caller writes to the stream, then commit renames the temporary over the target, or
 * commit_new puts it in place only when no file has that name. Both flush, fsync and close the
 * stream first and sync the folder after success; the destructor removes the temporary unless a
 * commit succeeded. Failures throw staged_file_error naming the target, except that commit_new
 * returns false.
 */
#include "storage/staged_file.h"

#include "storage/file_bytes.h"

#include "platform/integer_text.h"

#include <fcntl.h>
#include <signal.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <system_error>
#include <vector>

namespace quor {

namespace {

// A temporary file is named ".TARGET.PID.XXXXXX": unique to its writer, and
// known as left behind once that writer is gone (killed in the middle of a
// save), so that the next save of the same target removes it.
void remove_left_behind(const std::filesystem::path& folder, const std::string& prefix) {
    std::error_code error;
    for (std::filesystem::directory_iterator entry(folder, error), end; !error && entry != end;
         entry.increment(error)) {
        const std::string name = entry->path().filename().string();
        if (!name.starts_with(prefix)) continue;
        const std::string rest = name.substr(prefix.size());
        const std::size_t dot = rest.find('.');
        const auto writer = parse_integer<pid_t>(std::string_view(rest).substr(0, dot), {.plus_sign = false});
        // For prefix ".a.cmp." and name ".a.cmp.4242.aB3xYz", the rest is "4242.aB3xYz" with the
        // dot at 4, and 11 minus 4 is 7: the dot plus mkostemp's six characters.
        if (dot == std::string::npos || !writer || *writer <= 0 || rest.size() - dot != 7) continue;
        // Signal 0 only checks the process; ESRCH alone counts as gone, so a writer that is
        // running but cannot be signalled keeps its file.
        if (::kill(*writer, 0) != 0 && errno == ESRCH) {
            std::error_code ignored;
            std::filesystem::remove(entry->path(), ignored);
        }
    }
}

}  // namespace

staged_file::staged_file(std::filesystem::path target) : target_(std::move(target)) {
    std::error_code ignored;
    // Refused before any temporary is made; error 0 adds no reason to the message.
    if (std::filesystem::is_directory(target_, ignored)) fail("is a folder", 0);
    // A bare file name stages in the current directory.
    const std::filesystem::path folder = target_.has_parent_path() ? target_.parent_path() : ".";
    std::string prefix(1, '.');
    prefix.append(target_.filename().string()).append(1, '.');
    // Runs before this writer's own temporary exists; that one carries this process's id, which
    // the check always finds running.
    remove_left_behind(folder, prefix);
    const std::string pattern = (folder / (prefix + std::to_string(::getpid()) + ".XXXXXX")).string();
    // mkostemp rewrites the X's in place, so it needs a writable copy with the terminating NUL.
    std::vector<char> name(pattern.c_str(), pattern.c_str() + pattern.size() + 1);
    const int descriptor = ::mkostemp(name.data(), O_CLOEXEC);
    if (descriptor < 0) fail("cannot be written", errno);
    // Recorded only after success, so remove_temporary does nothing when creation failed.
    temporary_ = name.data();
    // mkstemp makes the file private; the finished one has the mode of any new file.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    ::fchmod(descriptor, 0666 & ~mask);
    stream_ = ::fdopen(descriptor, "wb");
    if (stream_ == nullptr) {
        // Saved before close can change errno.
        const int error = errno;
        ::close(descriptor);
        // A throwing constructor runs no destructor, so the temporary is removed here by hand.
        remove_temporary();
        fail("cannot be written", error);
    }
}

staged_file::~staged_file() {
    if (stream_ != nullptr) std::fclose(stream_);
    // committed_ is set only after a commit succeeds.
    if (!committed_) remove_temporary();
}

void staged_file::remove_temporary() {
    if (temporary_.empty()) return;
    std::error_code ignored;
    std::filesystem::remove(temporary_, ignored);
}

void staged_file::fail(const char* what, int error) {
    std::string text = target_.string() + ": " + what;
    if (error != 0) text += std::string(" (") + std::strerror(error) + ")";
    throw staged_file_error(text);
}

int staged_file::close_stream() {
    std::FILE* stream = stream_;
    // Cleared first, so the destructor never closes the stream a second time, even when closing
    // fails.
    stream_ = nullptr;
    int error = 0;
    // The first error is kept; a stream error with errno 0 becomes EIO.
    if (std::fflush(stream) != 0 || std::ferror(stream)) error = errno != 0 ? errno : EIO;
    // The bytes reach the disk before any name points at them.
    if (::fsync(fileno(stream)) != 0 && error == 0) error = errno;
    if (std::fclose(stream) != 0 && error == 0) error = errno;
    return error;
}

void staged_file::commit() {
    int error = close_stream();
    if (error == 0) {
        std::error_code renamed;
        // The temporary shares the target's folder, so the rename replaces the target in one step.
        std::filesystem::rename(temporary_, target_, renamed);
        error = renamed.value();
    }
    if (error != 0) {
        // Removed before throwing; the destructor's second removal just finds nothing.
        remove_temporary();
        fail("cannot be written", error);
    }
    committed_ = true;
    sync_folder_of(target_);
}

bool staged_file::commit_new() {
    int error = close_stream();
    if (error == 0) {
        // Linked in, which fails when the name is taken; a file system without
        // hard links (a memory stick's) renames without replacing instead.
        error = ::link(temporary_.c_str(), target_.c_str()) == 0 ? 0 : errno;
#ifdef RENAME_NOREPLACE
        // Only these errors, which mean hard links are unsupported, try the rename; a name already
        // taken fails as it is.
        if (error == EPERM || error == ENOTSUP || error == EOPNOTSUPP)
            error =
                ::renameat2(AT_FDCWD, temporary_.c_str(), AT_FDCWD, target_.c_str(), RENAME_NOREPLACE) == 0 ? 0 : errno;
#endif
    }
    // Always removed: after a link the target holds the data under its own name, after a rename
    // this name is already gone, and after a failure it is cleaned up.
    remove_temporary();
    if (error != 0) return false;
    committed_ = true;
    sync_folder_of(target_);
    return true;
}

}  // namespace quor
