/*
 * Takes an exclusive flock on a folder once, without waiting, and keeps the descriptor open until
 * destruction so that the lock lasts exactly that long.
 */
#include "platform/folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>

namespace quor {

folder_lock::folder_lock(const std::filesystem::path& folder) {
    descriptor_ = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor_ < 0) return;
    if (::flock(descriptor_, LOCK_EX | LOCK_NB) == 0) {
        state_ = outcome::held;
        return;
    }
    // Only EWOULDBLOCK means another holder; any failure closes the descriptor.
    state_ = errno == EWOULDBLOCK ? outcome::held_elsewhere : outcome::not_lockable;
    ::close(descriptor_);
    descriptor_ = -1;
}

folder_lock::~folder_lock() {
    if (descriptor_ >= 0) ::close(descriptor_);
}

}  // namespace quor
