/*
 * Starts the program: `run` builds the shell with its plug-ins, the setup hook and
 * `dispatch_command` as router, builds the application context on a separate thread, then hands
 * both to `run_app`. Every start-up failure goes through `end_start_up`, which prints its report
 * and ends the process with status 101 without unwinding.
 */
#include "app.h"

#include "db/database.h"
#include "router.h"
#include "shell/app_context.h"
#include "shell/context_thread.h"
#include "shell/plugins/dialog_plugin.h"
#include "shell/plugins/file_access_plugin.h"
#include "shell/plugins/opener_plugin.h"
#include "shell/shell_app.h"
#include "shell/web_assets.h"

#include <cstdio>
#include <exception>
#include <optional>
#include <unistd.h>

namespace vurna {
namespace {

// Stack size of the build-context thread, the same 8MiB that the thread-creation failure report
// names.
constexpr std::size_t CONTEXT_STACK_SIZE = 8 * 1024 * 1024;

// A start-up failure: its report on the standard error stream, then status 101.
[[noreturn]] void end_start_up(const std::string& report) {
    std::fprintf(stderr, "%s\n", report.c_str());
    std::fflush(stderr);
    // `_exit` skips atexit handlers and static destructors, so a failure on the context thread
    // ends the whole process at once.
    _exit(101);
}

shell::AppContext build_context_on_own_thread(shell::WebAssetTable web_files) {
    std::optional<shell::AppContext> context;
    auto started = shell::run_on_own_thread("build-context", CONTEXT_STACK_SIZE, [&] {
        // An exception from `build_context` ends the process from inside the thread, instead of
        // crossing the thread boundary.
        try {
            context = shell::build_context(web_files);
        } catch (const std::exception& error) {
            end_start_up(std::string(error.what()) +
                         "\nfailed to build the generated application context");
        }
    });
    // A thread that cannot be created ends start-up the same way as a failed build, with the error
    // text of `started` added to the report.
    if (!started)
        end_start_up("unable to create thread with 8MiB stack: " + started.error());
    return *context;
}

} // namespace

void add_plugins(shell::AppBuilder& builder) {
    builder.add_plugin(shell::opener_plugin({.link_click_script = shell::LinkClickScript::On}))
        .add_plugin(shell::dialog_plugin())
        .add_plugin(shell::file_access_plugin());
}

void setup_hook(shell::AppHandle& app) {
    // The pool is registered as managed state, where `run_record_command` later reads it through
    // `state.pool()`; the report on failure carries the error's debug text.
    auto pool = db::init_db();
    if (!pool)
        end_start_up("Error al inicializar la base de datos: " + pool.error().debug());
    app.register_managed_state(std::move(pool).value());
}

void run() {
    auto builder = shell::new_app_builder();
    add_plugins(builder);
    // The hook and router are set before the context is built, so the builder is complete when
    // `run_app` takes it.
    builder.set_setup_hook(setup_hook).set_command_router(dispatch_command);
    shell::WebAssetTable web_files = shell::embedded_web_assets();
    shell::AppContext context = build_context_on_own_thread(web_files);
    shell::run_app(std::move(builder), std::move(context));
}

} // namespace vurna
