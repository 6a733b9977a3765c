#pragma once
// Waits for what another process does: a busy machine may take its time,
// so a test asks again until a limit instead of sleeping a fixed while.

#include <chrono>
#include <functional>
#include <thread>

namespace quor::testing {

inline bool eventually(const std::function<bool()>& condition, std::chrono::milliseconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < deadline) {
        if (condition()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return condition();
}

}  // namespace quor::testing
