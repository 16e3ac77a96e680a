#pragma once

// Driving the program's main loop from a window test, and running scripts in its page.
#include "result.h"
#include "shell/web_window.h"

#include <chrono>
#include <cstdio>
#include <functional>
#include <glib.h>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <unistd.h>

namespace vurna::gui_test {

// Runs the main loop until `done` says so or the time is up.
inline bool pump_until(const std::function<bool()>& done,
                       std::chrono::milliseconds limit = std::chrono::seconds(15)) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!done()) {
        if (std::chrono::steady_clock::now() > end)
            return false;
        g_main_context_iteration(nullptr, FALSE);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

// The script's result, or nothing when it did not finish in time.
inline std::optional<Result<std::string>>
run_in_page(shell::WebWindow& window, const std::string& body, std::chrono::milliseconds limit) {
    // Shared, because a script that outlasts the limit still answers later.
    auto result = std::make_shared<std::optional<Result<std::string>>>();
    window.run_script(body, [result](Result<std::string> r) { *result = r; });
    pump_until([&] { return result->has_value(); }, limit);
    return *result;
}

// Ends the test program as the program itself ends: with no orderly teardown of the web view's
// processes.
[[noreturn]] inline void exit_leaving_web_view(int status) {
    std::fflush(stdout);
    ::_exit(status);
}

} // namespace vurna::gui_test
