#pragma once

#include <chrono>
#include <functional>
#include <thread>

namespace vurna::db::testing {

// Waits up to `limit` for `condition`, which other threads make true.
inline bool eventually(const std::function<bool()>& condition,
                       std::chrono::milliseconds limit = std::chrono::seconds(5)) {
    using namespace std::chrono_literals;
    for (auto deadline = std::chrono::steady_clock::now() + limit;
         std::chrono::steady_clock::now() < deadline; std::this_thread::sleep_for(10ms)) {
        if (condition())
            return true;
    }
    return condition();
}

} // namespace vurna::db::testing
