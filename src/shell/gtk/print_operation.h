#pragma once

#include "shell/gtk/compat.h"
#include "shell/gtk/print_choice.h"
#include "shell/web_window.h"

#include <filesystem>
#include <optional>

namespace vurna::shell::gtk {

// Answers the page's print requests (`window.print()`) for one web view: paper without page
// margins, since each sheet draws its own; the print dialog with the doctor's last printer on
// Letter portrait, or a PDF file when one is set; the page's title as the job's name; and a
// message to the doctor when printing fails or the chosen paper cannot hold the sheet. Lives as
// long as the web view.
class PagePrinter {
public:
    // Connects to the view's print requests; the view is destroyed before the printer. The
    // choice of printer is kept in `choice_file`.
    PagePrinter(WebKitWebView* view, GtkWindow* parent, std::filesystem::path choice_file);
    PagePrinter(const PagePrinter&) = delete;
    PagePrinter& operator=(const PagePrinter&) = delete;

    void print_to_file(std::optional<PrintToFile> target) { m_file = std::move(target); }

private:
    static gboolean on_print(WebKitWebView* view, WebKitPrintOperation* operation, gpointer data);
    void print(WebKitWebView* view, WebKitPrintOperation* operation);

    GtkWindow* m_parent;
    PrintChoice m_choice;
    std::optional<PrintToFile> m_file;
};

} // namespace vurna::shell::gtk
