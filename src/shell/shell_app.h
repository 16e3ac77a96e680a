#pragma once

#include "shell/app_builder.h"
#include "shell/app_context.h"
#include "shell/call_gate.h"
#include "shell/managed_state.h"
#include "shell/page_server.h"
#include "shell/web_window.h"

#include <memory>

namespace vurna::shell {

// The running application: the builder's parts, the context, the managed state, the call
// gate with this run's invoke key, and the window. Lives on the main thread.
class ShellApp {
public:
    ShellApp(AppBuilder builder, AppContext context);
    ShellApp(const ShellApp&) = delete;
    ShellApp& operator=(const ShellApp&) = delete;

    // The event loop's first event: creates the window, which starts loading the page, then
    // runs the setup hook. The page's requests wait until the hook has returned, because
    // they are answered on this thread.
    void start(std::function<void()> on_window_closed);

    WebWindow& main_window() { return *m_window; }
    const InvokeKey& invoke_key() const { return m_gate.key(); }

private:
    AppBuilder m_builder;
    AppContext m_context;
    ManagedState m_state;
    CallGate m_gate;
    PageServer m_server;
    std::unique_ptr<WebWindow> m_window;
};

// Builds the application and runs its event loop on the calling (main) thread. Never
// returns: closing the window ends the process with status 0 at once, without waiting for
// commands still running; a shell that cannot start ends it with status 101.
[[noreturn]] void run_app(AppBuilder builder, AppContext context);

} // namespace vurna::shell
