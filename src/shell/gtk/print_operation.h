#pragma once

#include "shell/gtk/compat.h"
#include "shell/gtk/g_object_ptr.h"
#include "shell/web_window.h"

#include <optional>

namespace vurna::shell::gtk {

// Answers the page's print requests (`window.print()`) for one web view: Letter paper without
// page margins, since each sheet draws its own; the print dialog, or a PDF file when one is set;
// and a message to the doctor when printing fails. Lives as long as the web view.
class PagePrinter {
public:
    // Connects to the view's print requests; the view is destroyed before the printer.
    PagePrinter(WebKitWebView* view, GtkWindow* parent);
    PagePrinter(const PagePrinter&) = delete;
    PagePrinter& operator=(const PagePrinter&) = delete;

    void print_to_file(std::optional<PrintToFile> target) { m_file = std::move(target); }

private:
    static gboolean on_print(WebKitWebView* view, WebKitPrintOperation* operation, gpointer data);
    void print(WebKitPrintOperation* operation);

    GtkWindow* m_parent;
    // The doctor's last choice of printer and its settings, offered again at the next print.
    g_object_ptr<GtkPrintSettings> m_settings;
    std::optional<PrintToFile> m_file;
};

} // namespace vurna::shell::gtk
