#pragma once

#include "shell/managed_state.h"

#include <functional>
#include <string>
#include <string_view>

namespace vurna::bench {

// What one call was answered with.
struct Answer {
    bool ok = false;
    std::string body;
};

// Calls commands the way the hosts do: JSON text in, `dispatch_command` through the router,
// the asynchronous run-time and the pool, JSON text out.
class CommandClient {
public:
    // Opens the database with `init_db`, as the program does (XDG_DATA_HOME chooses it).
    CommandClient();

    // Dispatches one call and waits for its answer.
    Answer call(const std::string& name, std::string_view arguments_json) const;

    // Dispatches one call and returns at once; `done` runs on the thread that answers.
    void call_async(const std::string& name, std::string_view arguments_json,
                    std::function<void(Answer)> done) const;

private:
    shell::ManagedState m_state;
};

} // namespace vurna::bench
