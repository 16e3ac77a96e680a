#pragma once

#include "db/database_pool.h"
#include "shell/command_call.h"
#include "shell/managed_state.h"
#include "shell/plugins/plugin.h"

#include <functional>
#include <memory>

namespace vurna::shell {

// What the setup hook gets: the way to register the program's managed state.
class AppHandle {
public:
    explicit AppHandle(ManagedState& state) : m_state(state) {}

    void register_managed_state(db::DatabasePool pool) { m_state.register_pool(std::move(pool)); }

private:
    ManagedState& m_state;
};

// Runs once on the main thread after the window was created and before the page is served;
// it returns when the program is ready, or ends the process.
using SetupHook = std::function<void(AppHandle&)>;

// Takes a call of the program's own commands: false for a name it does not know.
using CommandRouter = std::function<bool(CommandCall, const ManagedState&)>;

// How the program assembles the shell: plug-ins in order, setup hook, command router.
class AppBuilder {
public:
    AppBuilder& add_plugin(std::unique_ptr<Plugin> plugin) {
        m_plugins.add(std::move(plugin));
        return *this;
    }
    AppBuilder& set_setup_hook(SetupHook hook) {
        m_setup_hook = std::move(hook);
        return *this;
    }
    AppBuilder& set_command_router(CommandRouter router) {
        m_router = std::move(router);
        return *this;
    }

    const PluginSet& plugins() const { return m_plugins; }
    const SetupHook& setup_hook() const { return m_setup_hook; }
    const CommandRouter& router() const { return m_router; }

private:
    PluginSet m_plugins;
    SetupHook m_setup_hook;
    CommandRouter m_router;
};

inline AppBuilder new_app_builder() {
    return AppBuilder{};
}

} // namespace vurna::shell
