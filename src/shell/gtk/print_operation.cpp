// Printing the page from the WebKitGTK web view.
#include "shell/gtk/print_operation.h"

#include "shell/gtk/message_box.h"
#include "shell/gtk/print_job_name.h"
#include "shell/print_file_name.h"
#include "shell/sheet_paper.h"

#include <cmath>
#include <gtk/gtkunixprint.h>
#include <memory>
#include <string>

namespace vurna::shell::gtk {
namespace {

// The document's name, which the page gives as its title while it prints, names the file that
// "Print to File" offers.
void name_output_after(GtkPrintSettings* settings, const std::string& title) {
    const std::string name = print_file_base_name(title);
    gtk_print_settings_set(settings, GTK_PRINT_SETTINGS_OUTPUT_BASENAME, name.c_str());
    gtk_print_settings_set(settings, GTK_PRINT_SETTINGS_OUTPUT_FILE_FORMAT, "pdf");
}

// `paper`, or Letter, portrait without page margins: each sheet draws its own. The sheet is
// printed on `area` of the paper, from its top left corner, when one is given.
g_object_ptr<GtkPageSetup> sheet_setup(GtkPaperSize* paper = nullptr,
                                       std::optional<PrintableArea> area = std::nullopt) {
    auto setup = g_object_ptr<GtkPageSetup>::adopt(gtk_page_setup_new());
    if (paper != nullptr) {
        gtk_page_setup_set_paper_size(setup.get(), paper);
    } else {
        GtkPaperSize* letter = gtk_paper_size_new(GTK_PAPER_NAME_LETTER);
        gtk_page_setup_set_paper_size(setup.get(), letter);
        gtk_paper_size_free(letter);
    }
    gtk_page_setup_set_orientation(setup.get(), GTK_PAGE_ORIENTATION_PORTRAIT);
    gtk_page_setup_set_top_margin(setup.get(), 0, GTK_UNIT_POINTS);
    gtk_page_setup_set_left_margin(setup.get(), 0, GTK_UNIT_POINTS);
    const double right =
        area ? gtk_page_setup_get_paper_width(setup.get(), GTK_UNIT_MM) - area->width_mm : 0;
    const double bottom =
        area ? gtk_page_setup_get_paper_height(setup.get(), GTK_UNIT_MM) - area->height_mm : 0;
    gtk_page_setup_set_right_margin(setup.get(), right, GTK_UNIT_MM);
    gtk_page_setup_set_bottom_margin(setup.get(), bottom, GTK_UNIT_MM);
    return setup;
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

// What the doctor confirmed in the print dialog.
struct DialogChoice {
    g_object_ptr<GtkPrintSettings> settings;
    g_object_ptr<GtkPageSetup> page_setup;
};

// GTK's print dialog with the Page Setup tab, run until the doctor answers; nothing when the
// print is cancelled. WebKit draws the copies, pages and scale itself, as with its own dialog.
// It offers only what WebKit can produce: it writes PDF alone, so "Print to File" offers no other
// format, and its own drawing of several pages per side ends its web process on a sheet of
// several pages, so pages per side are offered only by a printer that lays them out itself (a
// CUPS queue).
std::optional<DialogChoice> run_print_dialog(GtkWindow* parent, GtkPrintSettings* settings) {
    auto* dialog = GTK_PRINT_UNIX_DIALOG(gtk_print_unix_dialog_new(nullptr, parent));
    gtk_print_unix_dialog_set_manual_capabilities(
        dialog,
        GtkPrintCapabilities(GTK_PRINT_CAPABILITY_GENERATE_PDF | GTK_PRINT_CAPABILITY_PAGE_SET |
                             GTK_PRINT_CAPABILITY_REVERSE | GTK_PRINT_CAPABILITY_COPIES |
                             GTK_PRINT_CAPABILITY_COLLATE | GTK_PRINT_CAPABILITY_SCALE));
    gtk_print_unix_dialog_set_settings(dialog, settings);
    gtk_print_unix_dialog_set_page_setup(dialog, sheet_setup().get());
    gtk_print_unix_dialog_set_embed_page_setup(dialog, TRUE);
    std::optional<DialogChoice> choice;
    if (gtk_dialog_run(GTK_DIALOG(dialog)) == GTK_RESPONSE_OK) {
        choice = DialogChoice{
            g_object_ptr<GtkPrintSettings>::adopt(gtk_print_unix_dialog_get_settings(dialog)),
            g_object_ptr<GtkPageSetup>::retain(gtk_print_unix_dialog_get_page_setup(dialog))};
    }
    gtk_widget_destroy(GTK_WIDGET(dialog));
    return choice;
}

// Why the sheet cannot be printed at the chosen scale on `paper`, with the scales it can be.
std::string scale_refusal(PaperSize paper) {
    const int smallest = static_cast<int>(std::ceil(smallest_scale(paper) * 100));
    if (smallest >= 100)
        return "En el papel elegido la hoja solo se imprime al 100 %.";
    return "La escala elegida no es posible en el papel elegido: elija una entre " +
           std::to_string(smallest) + " % y 100 %.";
}

// The chosen paper as the sheet is printed on it at the chosen scale (`scale`, 1 for 100 %), or
// why it cannot be. The sheets are portrait forms, so the paper is always fed portrait, whatever
// orientation was chosen: WebKit draws a landscape page blank on a printer, and on a file it
// lays the sheet out across pages that the sheet's own page numbers and foot do not match. The
// dialog's settings hold no orientation: the printer's backend takes it from this page setup.
Result<g_object_ptr<GtkPageSetup>> paper_for_sheet(GtkPageSetup* chosen, double scale) {
    GtkPaperSize* size = gtk_page_setup_get_paper_size(chosen);
    const PaperSize paper{gtk_paper_size_get_width(size, GTK_UNIT_MM),
                          gtk_paper_size_get_height(size, GTK_UNIT_MM)};
    if (!paper_holds_sheet(paper))
        return fail("El papel elegido es demasiado pequeño para la hoja.");
    const auto area = area_at_scale(paper, scale);
    if (!area)
        return fail(scale_refusal(paper));
    return sheet_setup(size, area);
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
    show_message(parent, GTK_MESSAGE_ERROR, "Imprimir", "No se pudo imprimir el documento", reason);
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
// the page may take its sheet away as soon as it does. The dialog is the program's own: WebKit's
// printed blank pages on a landscape page setup chosen there.
void PagePrinter::print(WebKitWebView* view, WebKitPrintOperation* operation) {
    // While it prints, the page's title is the document's name.
    const char* title = webkit_web_view_get_title(view);
    const std::string name = title != nullptr ? title : "";
    if (m_file) {
        webkit_print_operation_set_page_setup(operation, sheet_setup().get());
        webkit_print_operation_set_print_settings(operation, file_settings(m_file->pdf).get());
        start_job(operation, m_parent, m_file->done);
        name_next_print_job(name);
        webkit_print_operation_print(operation);
        return;
    }
    const auto offered = m_choice.settings();
    name_output_after(offered.get(), name);
    const auto chosen = run_print_dialog(m_parent, offered.get());
    if (!chosen)
        return;
    m_choice.remember(chosen->settings.get());
    GtkPrintSettings* settings = chosen->settings.get();
    const auto paper =
        paper_for_sheet(chosen->page_setup.get(), gtk_print_settings_get_scale(settings) / 100);
    if (!paper) {
        show_failure(m_parent, paper.error());
        return;
    }
    // The scale is the printable area of the paper: WebKit's own would cut the papers elsewhere
    // than the sheet's pages end.
    gtk_print_settings_set_scale(settings, 100);
    webkit_print_operation_set_print_settings(operation, settings);
    webkit_print_operation_set_page_setup(operation, paper.value().get());
    start_job(operation, m_parent, nullptr);
    name_next_print_job(name);
    webkit_print_operation_print(operation);
}

} // namespace vurna::shell::gtk
