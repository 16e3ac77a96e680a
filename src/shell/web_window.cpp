#include "shell/web_window.h"

#include <cstdio>
#include <string>
#include <utility>

namespace vurna::shell {

WebWindow::WebWindow(WebWindowOptions options, const PageServer& server)
    : m_options(std::move(options)) {
    create_impl(server);
}

void WebWindow::load_page() {
    // The page's own router reads the address: the document shows at the root path, which
    // the page-file handler answers with index.html.
    const std::string_view page = m_options.config.page;
    navigate_impl(m_options.origin + "/" + std::string(page == "index.html" ? "" : page));
}

void WebWindow::on_closed(std::function<void()> callback) {
    m_on_closed = std::move(callback);
}

void WebWindow::notify_closed() {
    if (auto callback = std::exchange(m_on_closed, nullptr))
        callback();
}

// Whatever was saved is in the database, so a new page shows all of it; only what the page held
// unsaved is gone, which the doctor is told.
void WebWindow::notify_page_engine_stopped(std::string_view reason) {
    const PageRestart restart = m_restarts.on_engine_stopped();
    const bool reload = restart == PageRestart::Reload;
    std::fprintf(stderr, "vurna: the page's web process ended (%s); %s\n",
                 std::string(reason).c_str(),
                 reload ? "the page is loaded again"
                        : "it ended too often to load the page again: restart the program");
    std::fflush(stderr);
    if (reload)
        reload_impl();
    show_notice_impl(notice_for(restart));
}

void WebWindow::run_script(std::string_view body, ScriptDone done) {
    run_script_impl(body, std::move(done));
}

void WebWindow::print_to_file(std::optional<PrintToFile> target) {
    print_to_file_impl(std::move(target));
}

} // namespace vurna::shell
