/*
 * Builds and runs the application. The constructor wires a call gate with a fresh invoke key to
 * the builder's router and plug-in set, and puts a page server over that gate. start creates the
 * window with the bridge script holding the key plus each plug-in's page script, loads the page,
 * then runs the setup hook. run_app runs start on the event loop and ends the process with _exit.
 */
#include "shell/shell_app.h"

#include "shell/app_folders.h"
#include "shell/bridge.h"
#include "shell/desktop_loop.h"
#include "shell/grants.h"

#include <cstdio>
#include <exception>
#include <string>
#include <unistd.h>

namespace vurna::shell {
namespace {

constexpr std::string_view SCHEME = "vurna";

} // namespace

ShellApp::ShellApp(AppBuilder builder, AppContext context)
    : m_builder(std::move(builder)), m_context(context),
      m_gate(
          InvokeKey::generate(),
          [this](CommandCall call) {
              // Without a router every command answers false; the router is given the shared
              // managed state.
              return m_builder.router() && m_builder.router()(std::move(call), m_state);
          },
          [this](std::string_view name, const nlohmann::json& args, ReplyHandle reply) {
              m_builder.plugins().handle(name, args, std::move(reply));
          }),
      m_server(m_context.web_files, std::string(PAGE_ORIGIN), m_gate) {
}

void ShellApp::start(std::function<void()> on_window_closed) {
    const AppConfig& config = m_context.config;
    WebWindowOptions options{
        .config = config.main_window,
        .scheme = std::string(SCHEME),
        .origin = std::string(PAGE_ORIGIN),
        .data_folder = app_data_folder(config.identity.identifier),
        .cache_folder = app_cache_folder(config.identity.identifier),
        .page_scripts = {bridge_script(m_gate.key().text())},
        .external_url_scope = granted_scope("opener"),
    };
    // The bridge script always comes first, followed by the plug-ins' scripts in the order the
    // plug-ins were added.
    for (std::string& script : m_builder.plugins().init_scripts())
        options.page_scripts.push_back(std::move(script));

    m_window = std::make_unique<WebWindow>(std::move(options), m_server);
    m_window->on_closed(std::move(on_window_closed));
    m_window->load_page();
    if (m_builder.setup_hook()) {
        AppHandle handle(m_state);
        m_builder.setup_hook()(handle);
    }
}

void run_app(AppBuilder builder, AppContext context) {
    if (auto ready = init_desktop(); !ready) {
        std::fprintf(stderr, "error while running application: %s\n", ready.error().c_str());
        // stderr is unbuffered, so the message is out before _exit, which runs no destructors or
        // atexit handlers.
        _exit(101);
    }
    std::unique_ptr<ShellApp> app;
    try {
        app = std::make_unique<ShellApp>(std::move(builder), context);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "error while running application: %s\n", error.what());
        _exit(101);
    }
    // The window's close callback is quit_event_loop, which lets run_event_loop return.
    run_event_loop([&app] { app->start(quit_event_loop); });
    // The window was closed. Commands still running are not waited for.
    _exit(0);
}

} // namespace vurna::shell
