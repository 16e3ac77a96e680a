#pragma once

#include "result.h"
#include "shell/app_config.h"
#include "shell/page_restarts.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vurna::shell {

class PageServer;

struct WebWindowOptions {
    WindowConfig config;
    std::string scheme;                 // "vurna"
    std::string origin;                 // "vurna://localhost"
    std::filesystem::path data_folder;  // the web view's data (local storage)
    std::filesystem::path cache_folder; // the web view's cache
    // Run at document start in pages of the own origin only, in this order.
    std::vector<std::string> page_scripts;
    // Addresses that navigation may hand to the system's default application.
    std::vector<std::string_view> external_url_scope;
};

// Receives the result of a script as JSON text, or the script's error.
using ScriptDone = std::function<void(Result<std::string>)>;

// Hears how one print ended: nothing, or the reason it failed as told to the doctor.
using PrintDone = std::function<void(Result<void>)>;

// A PDF file that takes the page's prints instead of the print dialog.
struct PrintToFile {
    std::filesystem::path pdf;
    PrintDone done;
};

// The window with its web view, serving the page from a PageServer. The backend that the
// build selects implements the hooks; all of it runs on the main thread.
class WebWindow {
public:
    WebWindow(WebWindowOptions options, const PageServer& server);
    ~WebWindow();
    WebWindow(const WebWindow&) = delete;
    WebWindow& operator=(const WebWindow&) = delete;

    // Starts loading the configured page from the own origin.
    void load_page();

    // Called once when the window has been closed.
    void on_closed(std::function<void()> callback);

    // Runs `body` as the body of an async function in the page's main frame and hands back
    // what it returns (after awaiting a promise) as JSON text.
    void run_script(std::string_view body, ScriptDone done);

    // From now on the page's prints go straight to `target.pdf`, without the print dialog, or
    // through the dialog again when there is no target; for checking what reaches the paper.
    // The program itself always prints through the dialog.
    void print_to_file(std::optional<PrintToFile> target);

    const WebWindowOptions& options() const { return m_options; }

    // The backend's part, and its reports that the window is gone and that the page's engine
    // stopped on its own (`reason` says how), which loads the page again unless it keeps stopping.
    struct Backend;
    void notify_closed();
    void notify_page_engine_stopped(std::string_view reason);

private:
    void create_impl(const PageServer& server);
    void navigate_impl(const std::string& url);
    void run_script_impl(std::string_view body, ScriptDone done);
    void print_to_file_impl(std::optional<PrintToFile> target);
    void reload_impl();
    void show_notice_impl(const PageRestartNotice& notice);

    WebWindowOptions m_options;
    std::function<void()> m_on_closed;
    PageRestarts m_restarts;
    struct BackendDeleter {
        void operator()(Backend* backend) const;
    };
    std::unique_ptr<Backend, BackendDeleter> m_backend;
};

} // namespace vurna::shell
