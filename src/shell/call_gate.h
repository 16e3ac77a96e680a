#pragma once

#include "shell/command_call.h"
#include "shell/invoke_key.h"

#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace vurna::shell {

// What became of a call handed to the gate.
enum class GateOutcome {
    Received, // answered, or handed on to a command or plug-in that answers it
    Dropped,  // wrong invoke key: left unanswered on purpose
};

// The check that every call from the page passes, the same for both hosts: the invoke key,
// the arguments body, the grants of plug-in calls, then the command router.
class CallGate {
public:
    // The command router: true when it took the call, false for a name it does not know.
    using Router = std::function<bool(CommandCall)>;
    // Runs a granted plug-in command; `name` comes without "plugin:", e.g. "dialog|save".
    using PluginHandler =
        std::function<void(std::string_view name, const nlohmann::json& args, ReplyHandle reply)>;

    // Deepest nesting of arrays and objects accepted in an arguments body.
    static constexpr std::size_t MAX_BODY_DEPTH = 128;

    CallGate(InvokeKey key, Router router, PluginHandler plugins);

    // Checks one call and sends it on. `key` is the invoke key the call carried, if any;
    // `body` the JSON text of its arguments object; an empty body, or JSON that is no object,
    // carries no arguments.
    GateOutcome receive(std::string name, std::optional<std::string_view> key,
                        std::string_view body, ReplyHandle reply) const;

    const InvokeKey& key() const { return m_key; }

private:
    InvokeKey m_key;
    Router m_router;
    PluginHandler m_plugins;
};

} // namespace vurna::shell
