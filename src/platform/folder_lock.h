#pragma once
// One running copy of the full-screen program per settings folder: a lock on
// the folder that the kernel lets go when the process ends, however it ends,
// so that a crash never leaves it behind. Two copies saving one library
// would each write over what the other saved.

#include <filesystem>

namespace quor {

class folder_lock {
public:
    enum class outcome {
        held,            // this process holds it
        held_elsewhere,  // another process does
        not_lockable,    // the folder cannot be opened or locked: nothing is held
    };

    // Tries once, without waiting.
    explicit folder_lock(const std::filesystem::path& folder);
    ~folder_lock();
    folder_lock(const folder_lock&) = delete;
    folder_lock& operator=(const folder_lock&) = delete;

    outcome state() const { return state_; }

private:
    int descriptor_ = -1;
    outcome state_ = outcome::not_lockable;
};

}  // namespace quor
