// Printing the page from the WebKitGTK web view.
#include "shell/gtk/print_operation.h"

#include "shell/gtk/print_job_name.h"
#include "shell/print_file_name.h"

#include <memory>
#include <string>

namespace vurna::shell::gtk {
namespace {

// The document's name, which the page gives as its title while it prints, names the file that
// "Print to File" offers.
void name_output_after(GtkPrintSettings* settings, const char* title) {
    const std::string name = print_file_base_name(title != nullptr ? title : "");
    gtk_print_settings_set(settings, GTK_PRINT_SETTINGS_OUTPUT_BASENAME, name.c_str());
    gtk_print_settings_set(settings, GTK_PRINT_SETTINGS_OUTPUT_FILE_FORMAT, "pdf");
}

g_object_ptr<GtkPrintSettings> file_settings(const std::filesystem::path& pdf) {
    auto settings = g_object_ptr<GtkPrintSettings>::adopt(gtk_print_settings_new());
    gtk_print_settings_set_printer(settings.get(), "Print to File");
    gtk_print_settings_set(settings.get(), GTK_PRINT_SETTINGS_OUTPUT_FILE_FORMAT, "pdf");
    char* uri = g_filename_to_uri(pdf.c_str(), nullptr, nullptr);
    gtk_print_settings_set(settings.get(), GTK_PRINT_SETTINGS_OUTPUT_URI, uri);
    g_free(uri);
    return settings;
}

// Why a print failed, told to the doctor in Spanish.
std::string failure_reason(const GError* error) {
    if (error->domain == WEBKIT_PRINT_ERROR) {
        switch (error->code) {
        case WEBKIT_PRINT_ERROR_PRINTER_NOT_FOUND:
            return "No se encontró la impresora elegida.";
        case WEBKIT_PRINT_ERROR_INVALID_PAGE_RANGE:
            return "El documento no tiene páginas en el rango elegido.";
        default:
            break;
        }
    }
    return std::string("La impresión falló: ") + error->message;
}

void show_failure(GtkWindow* parent, const std::string& reason) {
    GtkWidget* dialog =
        gtk_message_dialog_new(parent, GTK_DIALOG_DESTROY_WITH_PARENT, GTK_MESSAGE_ERROR,
                               GTK_BUTTONS_NONE, "%s", "No se pudo imprimir el documento");
    gtk_message_dialog_format_secondary_text(GTK_MESSAGE_DIALOG(dialog), "%s", reason.c_str());
    gtk_dialog_add_button(GTK_DIALOG(dialog), "Cerrar", GTK_RESPONSE_CLOSE);
    gtk_window_set_title(GTK_WINDOW(dialog), "Imprimir");
    gtk_window_set_modal(GTK_WINDOW(dialog), TRUE);
    g_signal_connect(dialog, "response", G_CALLBACK(gtk_widget_destroy), nullptr);
    gtk_widget_show(dialog);
}

// One print under way: it holds the operation until WebKit reports its end.
struct PrintJob {
    g_object_ptr<WebKitPrintOperation> operation;
    g_object_ptr<GtkWindow> parent; // the failure's message belongs to it
    PrintDone done;
    std::optional<std::string> failure;
};

void on_failed(WebKitPrintOperation*, GError* error, gpointer data) {
    auto* job = static_cast<PrintJob*>(data);
    if (!job->failure)
        job->failure = failure_reason(error);
}

void on_finished(WebKitPrintOperation* operation, gpointer data) {
    // WebKit reports the end of a failed print twice; the job ends at the first report.
    std::unique_ptr<PrintJob> job(static_cast<PrintJob*>(data));
    g_signal_handlers_disconnect_by_data(operation, job.get());
    if (job->failure)
        show_failure(job->parent.get(), *job->failure);
    if (job->done)
        job->done(job->failure ? Result<void>(fail(*job->failure)) : Result<void>());
}

PrintJob* start_job(WebKitPrintOperation* operation, GtkWindow* parent, PrintDone done) {
    auto* job =
        new PrintJob{g_object_ptr<WebKitPrintOperation>::retain(operation),
                     g_object_ptr<GtkWindow>::retain(parent), std::move(done), std::nullopt};
    g_signal_connect(operation, "failed", G_CALLBACK(on_failed), job);
    g_signal_connect(operation, "finished", G_CALLBACK(on_finished), job);
    return job;
}

} // namespace

PagePrinter::PagePrinter(WebKitWebView* view, GtkWindow* parent, std::filesystem::path choice_file)
    : m_parent(parent), m_choice(std::move(choice_file)) {
    g_signal_connect(view, "print", G_CALLBACK(on_print), this);
}

// Handled here rather than by WebKit's own handler, which drops its reference to the operation
// at every end report, so a failed print released it twice.
gboolean PagePrinter::on_print(WebKitWebView* view, WebKitPrintOperation* operation,
                               gpointer data) {
    static_cast<PagePrinter*>(data)->print(view, operation);
    return TRUE;
}

// Runs inside the page's `window.print()`: WebKit draws the sheet before that call returns, so
// the page may take its sheet away as soon as it does.
void PagePrinter::print(WebKitWebView* view, WebKitPrintOperation* operation) {
    // While it prints, the page's title is the document's name.
    const char* title = webkit_web_view_get_title(view);
    name_next_print_job(title != nullptr ? title : "");
    webkit_print_operation_set_page_setup(operation, m_choice.page_setup().get());
    if (m_file) {
        webkit_print_operation_set_print_settings(operation, file_settings(m_file->pdf).get());
        start_job(operation, m_parent, m_file->done);
        webkit_print_operation_print(operation);
        return;
    }
    const auto settings = m_choice.settings();
    name_output_after(settings.get(), title);
    webkit_print_operation_set_print_settings(operation, settings.get());
    PrintJob* job = start_job(operation, m_parent, nullptr);
    if (webkit_print_operation_run_dialog(operation, m_parent) ==
        WEBKIT_PRINT_OPERATION_RESPONSE_CANCEL) {
        g_signal_handlers_disconnect_by_data(operation, job);
        delete job;
        return;
    }
    m_choice.remember(webkit_print_operation_get_print_settings(operation),
                      webkit_print_operation_get_page_setup(operation));
}

} // namespace vurna::shell::gtk
