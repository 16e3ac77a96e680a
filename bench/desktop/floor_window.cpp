// The floor of the start-up and memory rows: the least a WebKitGTK program can do to show a
// page and answer its first call. One window, one web view with its data in the XDG folders,
// a static page served from a custom scheme whose script makes one POST to the same scheme,
// as the program's bridge does. When that request arrives, the monotonic clock is written to
// the file named by VURNA_BENCH_PROBE_FILE.

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <gtk/gtk.h>
#include <string>
#include <webkit2/webkit2.h>

namespace {

constexpr const char* PAGE = R"(<!doctype html>
<html lang="es"><head><meta charset="utf-8"><title>Floor</title></head>
<body><div id="root">Cargando…</div>
<script>
fetch("/ready", {method: "POST", headers: {"Content-Type": "application/json"}, body: "{}"})
  .then((response) => response.text())
  .then((text) => { document.getElementById("root").textContent = text; });
</script></body></html>)";

void record_now() {
    const char* probe_file = std::getenv("VURNA_BENCH_PROBE_FILE");
    if (probe_file == nullptr)
        return;
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    if (std::FILE* file = std::fopen(probe_file, "w")) {
        std::fprintf(file, "%lld\n",
                     static_cast<long long>(now.tv_sec) * 1'000'000'000LL + now.tv_nsec);
        std::fclose(file);
    }
}

void answer(WebKitURISchemeRequest* request, const char* body, const char* type) {
    GInputStream* stream =
        g_memory_input_stream_new_from_data(body, static_cast<gssize>(std::strlen(body)), nullptr);
    webkit_uri_scheme_request_finish(request, stream, static_cast<gint64>(std::strlen(body)), type);
    g_object_unref(stream);
}

void on_request(WebKitURISchemeRequest* request, gpointer) {
    const std::string path = webkit_uri_scheme_request_get_path(request);
    if (path == "/ready") {
        record_now();
        answer(request, "{\"ok\":true}", "application/json");
        return;
    }
    answer(request, PAGE, "text/html");
}

} // namespace

int main(int argc, char** argv) {
    gtk_init(&argc, &argv);
    const std::string data = std::string(g_get_user_data_dir()) + "/vurna-bench-floor";
    const std::string cache = std::string(g_get_user_cache_dir()) + "/vurna-bench-floor";
    WebKitWebsiteDataManager* manager = webkit_website_data_manager_new(
        "base-data-directory", data.c_str(), "base-cache-directory", cache.c_str(), nullptr);
    WebKitWebContext* context = webkit_web_context_new_with_website_data_manager(manager);
    WebKitSecurityManager* security = webkit_web_context_get_security_manager(context);
    webkit_security_manager_register_uri_scheme_as_secure(security, "floor");
    webkit_security_manager_register_uri_scheme_as_cors_enabled(security, "floor");
    webkit_web_context_register_uri_scheme(context, "floor", on_request, nullptr, nullptr);

    GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    gtk_window_set_title(GTK_WINDOW(window), "Floor");
    gtk_window_set_default_size(GTK_WINDOW(window), 1280, 800);
    GtkWidget* view =
        GTK_WIDGET(g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", context, nullptr));
    gtk_container_add(GTK_CONTAINER(window), view);
    g_signal_connect(window, "destroy", G_CALLBACK(gtk_main_quit), nullptr);
    gtk_widget_show_all(window);
    webkit_web_view_load_uri(WEBKIT_WEB_VIEW(view), "floor://localhost/index.html");
    gtk_main();
    g_object_unref(context);
    g_object_unref(manager);
    return 0;
}
