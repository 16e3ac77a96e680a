// The GTK side of the desktop: event loop, main-thread hand-off, file dialogs and opening
// addresses in other programs.
#include "shell/app_config.h"
#include "shell/desktop_loop.h"
#include "shell/desktop_services.h"
#include "shell/gtk/compat.h"
#include "shell/gtk/window_icon.h"
#include "shell/plugins/plugin.h"

#include <cerrno>
#include <cstdlib>
#include <memory>

namespace vurna::shell {
namespace {

using Task = std::function<void()>;

// Runs the heap Task once; G_SOURCE_REMOVE ends the source, after which GLib calls delete_task on
// the same pointer.
gboolean run_task(gpointer data) {
    (*static_cast<Task*>(data))();
    return G_SOURCE_REMOVE;
}

// The destroy notify paired with run_task, freeing the Task that run_event_loop or
// run_on_main_thread allocated.
void delete_task(gpointer data) {
    delete static_cast<Task*>(data);
}

// The window the dialogs belong to: the application's window `main`.
GtkWindow* main_window() {
    // The list holds no references to the windows, so only the list itself is freed; with no
    // window named "main" the result is nullptr and dialogs open unparented.
    GList* windows = gtk_window_list_toplevels();
    GtkWindow* found = nullptr;
    for (GList* item = windows; item != nullptr && found == nullptr; item = item->next) {
        auto* window = GTK_WINDOW(item->data);
        if (g_strcmp0(gtk_widget_get_name(GTK_WIDGET(window)), "main") == 0)
            found = window;
    }
    g_list_free(windows);
    return found;
}

Result<void> show_uri(const char* uri) {
    GError* error = nullptr;
    // On failure GTK's own message is used; the fallback text covers a failure that left no
    // GError.
    if (gtk_show_uri_on_window(main_window(), uri, GDK_CURRENT_TIME, &error))
        return {};
    std::string text = error != nullptr ? error->message : "cannot open " + std::string(uri);
    g_clear_error(&error);
    return fail(std::move(text));
}

// OpenFile falls through to the Open action; the switch lists every enumerator, so a new mode
// added later can draw a compiler warning.
GtkFileChooserAction chooser_action(FileDialogMode mode) {
    switch (mode) {
    case FileDialogMode::Save:
        return GTK_FILE_CHOOSER_ACTION_SAVE;
    case FileDialogMode::OpenFolder:
        return GTK_FILE_CHOOSER_ACTION_SELECT_FOLDER;
    case FileDialogMode::OpenFile:
        break;
    }
    return GTK_FILE_CHOOSER_ACTION_OPEN;
}

const char* default_title(FileDialogMode mode) {
    switch (mode) {
    case FileDialogMode::Save:
        return "Guardar archivo";
    case FileDialogMode::OpenFolder:
        return "Seleccionar carpeta";
    case FileDialogMode::OpenFile:
        break;
    }
    return "Abrir archivo";
}

// A default path may name a folder, a file name, or a folder and a file name.
void apply_default_path(GtkFileChooser* chooser, const FileDialogRequest& request) {
    // An empty default path leaves the chooser at the folder it picks itself.
    if (request.default_path.empty())
        return;
    const std::filesystem::path path(request.default_path);
    std::error_code error;
    // The error_code overloads make an unreadable path count as absent instead of throwing.
    if (std::filesystem::is_directory(path, error)) {
        gtk_file_chooser_set_current_folder(chooser, path.c_str());
        return;
    }
    // "/tmp/report.pdf" sets the folder /tmp; Save then offers the name "report.pdf", while Open
    // selects the file only if it exists. A bare "report.pdf" has no parent, so only the name
    // applies.
    if (path.has_parent_path() && std::filesystem::is_directory(path.parent_path(), error))
        gtk_file_chooser_set_current_folder(chooser, path.parent_path().c_str());
    if (request.mode == FileDialogMode::Save)
        gtk_file_chooser_set_current_name(chooser, path.filename().c_str());
    else if (std::filesystem::exists(path, error))
        gtk_file_chooser_set_filename(chooser, path.c_str());
}

void add_filters(GtkFileChooser* chooser, const std::vector<FileFilter>& filters) {
    for (const FileFilter& filter : filters) {
        GtkFileFilter* gtk_filter = gtk_file_filter_new();
        gtk_file_filter_set_name(gtk_filter, filter.name.c_str());
        // Each extension becomes a glob, so {"pdf", "png"} adds "*.pdf" and "*.png" to one named
        // filter.
        for (const std::string& extension : filter.extensions)
            gtk_file_filter_add_pattern(gtk_filter, ("*." + extension).c_str());
        gtk_file_chooser_add_filter(chooser, gtk_filter); // takes the floating reference
    }
}

void on_dialog_response(GtkDialog* dialog, gint response, gpointer data) {
    // Takes back the callback that show_file_dialog allocated, so it is freed on every response;
    // cancel or closing the window leaves `chosen` empty.
    std::unique_ptr<FileDialogDone> done(static_cast<FileDialogDone*>(data));
    std::vector<std::string> chosen;
    if (response == GTK_RESPONSE_ACCEPT) {
        GSList* files = gtk_file_chooser_get_filenames(GTK_FILE_CHOOSER(dialog));
        for (GSList* item = files; item != nullptr; item = item->next)
            chosen.emplace_back(static_cast<const char*>(item->data));
        g_slist_free_full(files, g_free);
    }
    // The dialog is gone before `done` runs, so the callback never sees it open.
    gtk_widget_destroy(GTK_WIDGET(dialog));
    (*done)(std::move(chosen));
}

} // namespace

Result<void> init_desktop() {
    // Program name and class are set before gtk_init_check opens the display.
    const AppIdentity& identity = app_config().identity;
    // The identifier names the window's class, which the desktop entry refers to.
    g_set_prgname(std::string(identity.identifier).c_str());
    gdk_set_program_class(std::string(identity.identifier).c_str());
    g_set_application_name(std::string(identity.product_name).c_str());
    // gtk_init_check reports failure instead of exiting; the message names DISPLAY's value, or
    // nothing when it is unset.
    if (!gtk_init_check(nullptr, nullptr)) {
        const char* display = std::getenv("DISPLAY");
        return fail(std::string("cannot open display: ") + (display != nullptr ? display : ""));
    }
    gtk_window_set_default_icon(gtk::window_icon().get());
    return {};
}

void run_event_loop(std::function<void()> first_event) {
    // Ahead of every window and input event, which come at default priority.
    g_idle_add_full(G_PRIORITY_HIGH, run_task, new Task(std::move(first_event)), delete_task);
    // Blocks until gtk_main_quit, from quit_event_loop, ends this loop.
    gtk_main();
}

void quit_event_loop() {
    gtk_main_quit();
}

void run_on_main_thread(std::function<void()> task) {
    // With the default context (nullptr), the task runs at once on the thread that owns it and is
    // queued from any other.
    g_main_context_invoke_full(nullptr, G_PRIORITY_DEFAULT, run_task, new Task(std::move(task)),
                               delete_task);
}

void show_file_dialog(FileDialogRequest request, FileDialogDone done) {
    // Only the accept button returns GTK_RESPONSE_ACCEPT, the one response on_dialog_response
    // reads files for.
    const char* accept = request.mode == FileDialogMode::Save ? "_Guardar" : "_Abrir";
    GtkWidget* dialog = gtk_file_chooser_dialog_new(
        request.title.empty() ? default_title(request.mode) : request.title.c_str(), main_window(),
        chooser_action(request.mode), "_Cancelar", GTK_RESPONSE_CANCEL, accept, GTK_RESPONSE_ACCEPT,
        nullptr);
    auto* chooser = GTK_FILE_CHOOSER(dialog);
    // Modal but not run with gtk_dialog_run: the call returns at once and the result comes through
    // the "response" signal.
    gtk_window_set_modal(GTK_WINDOW(dialog), TRUE);
    // Overwrite confirmation takes effect in Save mode only.
    gtk_file_chooser_set_do_overwrite_confirmation(chooser, TRUE);
    gtk_file_chooser_set_select_multiple(chooser, request.selection == Selection::Multiple);
    apply_default_path(chooser, request);
    add_filters(chooser, request.filters);
    // The heap copy of `done` belongs to the handler until on_dialog_response takes it back.
    g_signal_connect(dialog, "response", G_CALLBACK(on_dialog_response),
                     new FileDialogDone(std::move(done)));
    gtk_widget_show(dialog);
}

Result<void> open_external(std::string_view uri) {
    return show_uri(std::string(uri).c_str());
}

Result<void> reveal_in_folder(const std::filesystem::path& path) {
    std::error_code error;
    // A missing path reports ENOENT; any other failure to check it reports its own code.
    if (!std::filesystem::exists(path, error))
        return fail(os_error_text(error ? error.value() : ENOENT));
    // Opens the containing folder without selecting the file; a relative path such as "notes.txt"
    // fails to become a URI and yields "cannot reveal notes.txt".
    gchar* uri = g_filename_to_uri(path.parent_path().c_str(), nullptr, nullptr);
    if (uri == nullptr)
        return fail("cannot reveal " + path.string());
    auto shown = show_uri(uri);
    g_free(uri);
    return shown;
}

} // namespace vurna::shell
