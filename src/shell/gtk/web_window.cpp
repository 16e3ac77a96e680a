// The WebKitGTK window: a GTK window holding a web view whose page comes from the custom
// scheme "vurna", with the bridge in the page and navigation kept on the page's own origin.
#include "shell/web_window.h"

#include "shell/desktop_loop.h"
#include "shell/desktop_services.h"
#include "shell/gtk/compat.h"
#include "shell/gtk/g_object_ptr.h"
#include "shell/gtk/message_box.h"
#include "shell/gtk/print_operation.h"
#include "shell/navigation.h"
#include "shell/page_server.h"

#include <memory>
#include <utility>

namespace vurna::shell {

using gtk::g_object_ptr;

// Everything GTK-side for one WebWindow. It is passed as user data to the scheme handler and every
// signal handler, so it must outlive the window and context that point at it. owner and server are
// borrowed; context and printer are owned here.
struct WebWindow::Backend {
    WebWindow* owner = nullptr;
    const PageServer* server = nullptr;
    GtkWidget* window = nullptr; // owned by GTK until destroyed
    // Set to null when the window is destroyed; run_script_impl and the destructor read that as a
    // closed window.
    WebKitWebView* view = nullptr;
    g_object_ptr<WebKitWebContext> context;
    std::unique_ptr<gtk::PagePrinter> printer;
    // Id of the window's destroy handler, kept so the destructor can disconnect it before
    // destroying the window itself.
    gulong destroy_handler = 0;
    GtkWidget* notice = nullptr; // the message about the page's engine, while it is shown
};

namespace {

// Reads the request's whole HTTP body in 4096-byte blocks. A request without a body stream gives
// an empty string. A read that reports the end (0) or an error (negative) stops the loop and
// returns what was gathered so far.
std::string read_body(WebKitURISchemeRequest* request) {
    std::string body;
    auto stream =
        g_object_ptr<GInputStream>::adopt(webkit_uri_scheme_request_get_http_body(request));
    if (!stream)
        return body;
    char block[4096];
    while (true) {
        const gssize count =
            g_input_stream_read(stream.get(), block, sizeof block, nullptr, nullptr);
        if (count <= 0)
            return body;
        body.append(block, static_cast<std::size_t>(count));
    }
}

// Gives one value of the named header as a view into the headers object, so it lasts only as long
// as the request. A null headers object counts as a missing header.
std::optional<std::string_view> header(SoupMessageHeaders* headers, const char* name) {
    const char* value = headers != nullptr ? soup_message_headers_get_one(headers, name) : nullptr;
    if (value == nullptr)
        return std::nullopt;
    return std::string_view(value);
}

// Turns an answer into a WebKit response. The body is copied into GBytes, so `answer` may go away
// afterwards, and is wrapped in a memory stream whose length is given up front. Status, content
// type and every extra header are set before the request is finished.
void finish(WebKitURISchemeRequest* request, const WebFileResponse& answer) {
    GBytes* bytes = g_bytes_new(answer.body.data(), answer.body.size());
    auto stream = g_object_ptr<GInputStream>::adopt(g_memory_input_stream_new_from_bytes(bytes));
    // The stream keeps its own reference to the bytes, so this one can be dropped at once.
    g_bytes_unref(bytes);
    auto response = g_object_ptr<WebKitURISchemeResponse>::adopt(
        webkit_uri_scheme_response_new(stream.get(), static_cast<gint64>(answer.body.size())));
    webkit_uri_scheme_response_set_status(response.get(), static_cast<guint>(answer.status),
                                          nullptr);
    webkit_uri_scheme_response_set_content_type(response.get(), answer.content_type.c_str());
    SoupMessageHeaders* headers = soup_message_headers_new(SOUP_MESSAGE_HEADERS_RESPONSE);
    for (const auto& [name, value] : answer.headers)
        soup_message_headers_append(headers, name.c_str(), value.c_str());
    webkit_uri_scheme_response_set_http_headers(response.get(), headers); // takes it
    webkit_uri_scheme_request_finish_with_response(request, response.get());
}

// Every request of the page on the scheme arrives here, on the main thread: page files and
// calls alike.
void on_scheme_request(WebKitURISchemeRequest* request, gpointer data) {
    auto* backend = static_cast<WebWindow::Backend*>(data);
    // Scheme handlers belong to the context, so any request whose view is not this backend's view
    // is refused with a permission error instead of being served.
    if (webkit_uri_scheme_request_get_web_view(request) != backend->view) {
        GError* error =
            g_error_new_literal(G_IO_ERROR, G_IO_ERROR_PERMISSION_DENIED, "not this window's page");
        webkit_uri_scheme_request_finish_error(request, error);
        g_error_free(error);
        return;
    }
    const char* method = webkit_uri_scheme_request_get_http_method(request);
    SoupMessageHeaders* headers = webkit_uri_scheme_request_get_http_headers(request);
    // page_request holds views into `body`, `method` and the request's strings, and they are valid
    // only during this call. Anything the server keeps beyond handle has to be copied.
    const std::string body = read_body(request);
    const PageRequest page_request{
        .method = method != nullptr ? method : "GET",
        .uri = webkit_uri_scheme_request_get_uri(request),
        .origin_header = header(headers, "Origin"),
        .invoke_key = header(headers, "Vurna-Invoke-Key"),
        .body = body,
    };
    // The answer may come from a worker thread; the request is finished on the main thread.
    // A call that is never answered keeps its request, so the page's promise stays pending.
    g_object_ref(request);
    // The responder clears its pointer on first use. A second answer is therefore ignored rather
    // than finishing the request twice and dropping the extra reference twice.
    Responder respond = [request](WebFileResponse answer) mutable {
        auto* taken = std::exchange(request, nullptr);
        if (taken == nullptr)
            return;
        // finish and the matching unref run together on the main thread, and the answer is moved
        // into that task.
        run_on_main_thread([taken, answer = std::move(answer)] {
            finish(taken, answer);
            g_object_unref(taken);
        });
    };
    // The returned fate is not used here; only the responder decides when, or whether, the request
    // finishes.
    backend->server->handle(page_request, std::move(respond));
}

// Returning FALSE for response decisions leaves them to WebKit's default handling. Navigation and
// new-window decisions are always settled here, and TRUE means the decision was used or ignored.
gboolean on_decide_policy(WebKitWebView*, WebKitPolicyDecision* decision,
                          WebKitPolicyDecisionType type, gpointer data) {
    if (type == WEBKIT_POLICY_DECISION_TYPE_RESPONSE)
        return FALSE;
    const auto* backend = static_cast<const WebWindow::Backend*>(data);
    WebKitNavigationAction* action = webkit_navigation_policy_decision_get_navigation_action(
        WEBKIT_NAVIGATION_POLICY_DECISION(decision));
    const char* uri = webkit_uri_request_get_uri(webkit_navigation_action_get_request(action));
    const WebWindowOptions& options = backend->owner->options();
    const NavigationVerdict verdict =
        decide_navigation(uri != nullptr ? uri : "", options.origin, options.external_url_scope);
    // The program has one window: a page's request for a new one never opens inside it.
    if (verdict == NavigationVerdict::Allow &&
        type != WEBKIT_POLICY_DECISION_TYPE_NEW_WINDOW_ACTION) {
        webkit_policy_decision_use(decision);
        return TRUE;
    }
    if (verdict == NavigationVerdict::OpenExternally)
        (void)open_external(uri);
    webkit_policy_decision_ignore(decision);
    return TRUE;
}

// Takes ownership of the ScriptDone allocated in run_script_impl, so it is freed on every path. A
// failed script reports its error text, or "script failed" when no error came back. A successful
// one reports its result as JSON, with undefined, or a value that gives no JSON, reported as
// "null".
void on_script_finished(GObject* view, GAsyncResult* result, gpointer data) {
    std::unique_ptr<ScriptDone> done(static_cast<ScriptDone*>(data));
    GError* error = nullptr;
    JSCValue* value = webkit_web_view_call_async_javascript_function_finish(WEBKIT_WEB_VIEW(view),
                                                                            result, &error);
    if (value == nullptr) {
        std::string text = error != nullptr ? error->message : "script failed";
        g_clear_error(&error);
        (*done)(fail(std::move(text)));
        return;
    }
    auto owned = g_object_ptr<JSCValue>::adopt(value);
    std::string json = "null";
    if (!jsc_value_is_undefined(value)) {
        // An indent of 0 gives compact JSON text.
        char* text = jsc_value_to_json(value, 0);
        if (text != nullptr) {
            json = text;
            g_free(text);
        }
    }
    (*done)(std::move(json));
}

// The program ends its web process only by closing its window, which reports nothing here; any
// other end leaves a window without a page until the page is loaded again.
void on_web_process_terminated(WebKitWebView*, WebKitWebProcessTerminationReason reason,
                               gpointer data) {
    auto* backend = static_cast<WebWindow::Backend*>(data);
    if (backend->view == nullptr || reason == WEBKIT_WEB_PROCESS_TERMINATED_BY_API)
        return;
    // A memory-limit end gets its own wording; every other reason is reported as a crash or kill.
    backend->owner->notify_page_engine_stopped(reason == WEBKIT_WEB_PROCESS_EXCEEDED_MEMORY_LIMIT
                                                   ? "it went over its memory limit"
                                                   : "it crashed or was killed");
}

// The widgets are going away, so both pointers are cleared before the owner hears of it. Later
// script calls then fail as closed, and the destructor finds nothing left to destroy.
void on_window_destroyed(GtkWidget*, gpointer data) {
    auto* backend = static_cast<WebWindow::Backend*>(data);
    backend->window = nullptr;
    backend->view = nullptr;
    backend->owner->notify_closed();
}

g_object_ptr<WebKitWebContext> make_context(const WebWindowOptions& options,
                                            WebWindow::Backend* backend) {
    // Local storage and cache live in the program's own folders, so the page's settings
    // (the colour theme) outlast a restart.
    auto manager = g_object_ptr<WebKitWebsiteDataManager>::adopt(webkit_website_data_manager_new(
        "base-data-directory", options.data_folder.c_str(), "base-cache-directory",
        options.cache_folder.c_str(), nullptr));
    auto context = g_object_ptr<WebKitWebContext>::adopt(
        webkit_web_context_new_with_website_data_manager(manager.get()));
    WebKitSecurityManager* security = webkit_web_context_get_security_manager(context.get());
    // As a secure scheme, the page on it counts as a secure context. As CORS-enabled, its requests
    // may use the CORS checks that the Access-Control-Allow-Origin answers take part in.
    webkit_security_manager_register_uri_scheme_as_secure(security, options.scheme.c_str());
    webkit_security_manager_register_uri_scheme_as_cors_enabled(security, options.scheme.c_str());
    // backend is passed with no destroy notify: the context only borrows it.
    webkit_web_context_register_uri_scheme(context.get(), options.scheme.c_str(), on_scheme_request,
                                           backend, nullptr);
    return context;
}

g_object_ptr<WebKitUserContentManager> make_content_manager(const WebWindowOptions& options) {
    auto manager = g_object_ptr<WebKitUserContentManager>::adopt(webkit_user_content_manager_new());
    // Only the page of the own origin gets the bridge and the plug-ins' scripts.
    const std::string own_pages = options.origin + "/*";
    const char* allow_list[] = {own_pages.c_str(), nullptr};
    for (const std::string& source : options.page_scripts) {
        // Each script runs in the top frame only, at document start, before the page's own
        // scripts.
        WebKitUserScript* script = webkit_user_script_new(
            source.c_str(), WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
            WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, allow_list, nullptr);
        webkit_user_content_manager_add_script(manager.get(), script);
        webkit_user_script_unref(script);
    }
    return manager;
}

} // namespace

// Builds the context, the scripts and the settings first, because the view takes them when it is
// constructed. The window is built around the view next. The printer needs both the view and the
// window, and the destroy handler is connected once the backend is filled in.
void WebWindow::create_impl(const PageServer& server) {
    m_backend.reset(new Backend());
    m_backend->owner = this;
    m_backend->server = &server;
    const WindowConfig& config = m_options.config;

    m_backend->context = make_context(m_options, m_backend.get());
    auto content = make_content_manager(m_options);
    // Developer extras and script-opened windows are always off; only JavaScript itself follows
    // the config.
    WebKitSettings* settings = webkit_settings_new_with_settings(
        "enable-javascript", config.scripts_enabled ? TRUE : FALSE, "enable-developer-extras",
        FALSE, "javascript-can-open-windows-automatically", FALSE, nullptr);
    // WebKitGTK binds no zoom keys of its own, so with `zoom_hotkeys` off there is nothing
    // to undo.
    m_backend->view = WEBKIT_WEB_VIEW(g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context",
                                                   m_backend->context.get(), "user-content-manager",
                                                   content.get(), "settings", settings, nullptr));
    // The view holds its own reference to the settings, as it does to the content manager that
    // goes out of scope at the end.
    g_object_unref(settings);
    g_signal_connect(m_backend->view, "decide-policy", G_CALLBACK(on_decide_policy),
                     m_backend.get());
    g_signal_connect(m_backend->view, "web-process-terminated",
                     G_CALLBACK(on_web_process_terminated), m_backend.get());

    GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    m_backend->window = window;
    gtk_widget_set_name(window, std::string(config.label).c_str());
    gtk_window_set_title(GTK_WINDOW(window), std::string(config.title).c_str());
    gtk_window_set_default_size(GTK_WINDOW(window), config.width, config.height);
    GdkGeometry limits{};
    limits.min_width = config.min_width;
    limits.min_height = config.min_height;
    // Only the minimum size is passed; the other geometry fields stay zero and are not used with
    // this hint.
    gtk_window_set_geometry_hints(GTK_WINDOW(window), nullptr, &limits, GDK_HINT_MIN_SIZE);
    gtk_window_set_resizable(GTK_WINDOW(window), config.resizable);
    gtk_window_set_decorated(GTK_WINDOW(window), config.decorations);
    gtk_window_set_keep_above(GTK_WINDOW(window), config.always_on_top);
    gtk_window_set_skip_taskbar_hint(GTK_WINDOW(window), config.skip_taskbar);
    gtk_window_set_focus_on_map(GTK_WINDOW(window), config.focused);
    if (config.maximized)
        gtk_window_maximize(GTK_WINDOW(window));
    if (config.fullscreen)
        gtk_window_fullscreen(GTK_WINDOW(window));
    gtk_container_add(GTK_CONTAINER(window), GTK_WIDGET(m_backend->view));
    // Print choices are stored in the data folder, beside the page's local storage.
    m_backend->printer = std::make_unique<gtk::PagePrinter>(
        m_backend->view, GTK_WINDOW(window), m_options.data_folder / "print-settings.ini");
    m_backend->destroy_handler =
        g_signal_connect(window, "destroy", G_CALLBACK(on_window_destroyed), m_backend.get());
    if (config.visible)
        gtk_widget_show_all(window);
}

// Defined here, where Backend is a complete type, so the header can hold the unique_ptr with
// Backend only declared.
void WebWindow::BackendDeleter::operator()(Backend* backend) const {
    delete backend;
}

// The destroy handler is disconnected first, so destroying the window here does not call
// notify_closed on an owner that is itself being destroyed. If the person already closed the
// window, window is null and nothing is left to destroy.
WebWindow::~WebWindow() {
    if (m_backend && m_backend->window != nullptr) {
        g_signal_handler_disconnect(m_backend->window, m_backend->destroy_handler);
        gtk_widget_destroy(m_backend->window);
    }
}

// Requires create_impl to have run. The load happens asynchronously, and its navigation still
// passes through on_decide_policy.
void WebWindow::navigate_impl(const std::string& url) {
    webkit_web_view_load_uri(m_backend->view, url.c_str());
}

// A closed window answers at once with an error. Otherwise `done` moves onto the heap and goes to
// on_script_finished, which deletes it. The body runs as a function with no arguments, and -1
// means the text is null-terminated.
void WebWindow::run_script_impl(std::string_view body, ScriptDone done) {
    if (m_backend->view == nullptr) {
        done(fail("the window is closed"));
        return;
    }
    webkit_web_view_call_async_javascript_function(
        m_backend->view, std::string(body).c_str(), -1, nullptr, nullptr, nullptr, nullptr,
        on_script_finished, new ScriptDone(std::move(done)));
}

void WebWindow::reload_impl() {
    webkit_web_view_reload(m_backend->view);
}

// One message at a time: a newer one replaces the last.
void WebWindow::show_notice_impl(const PageRestartNotice& notice) {
    // The gtk_widget_destroyed handler connected below nulls `notice` when the dialog goes away by
    // itself, so this pointer is always either a live dialog or null.
    if (m_backend->notice != nullptr)
        gtk_widget_destroy(m_backend->notice);
    m_backend->notice =
        gtk::show_message(GTK_WINDOW(m_backend->window), GTK_MESSAGE_WARNING,
                          std::string(m_options.config.title), notice.heading, notice.detail);
    g_signal_connect(m_backend->notice, "destroy", G_CALLBACK(gtk_widget_destroyed),
                     &m_backend->notice);
}

// Only print requests made after this call use the new target.
void WebWindow::print_to_file_impl(std::optional<PrintToFile> target) {
    m_backend->printer->print_to_file(std::move(target));
}

} // namespace vurna::shell
