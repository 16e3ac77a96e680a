// WebKitGTK makes the page's print job in this process, with gtk_print_job_new and a name of its
// own, and offers no way to give the job another. The program defines gtk_print_job_new itself:
// the dynamic linker binds WebKit's call to the program's definition, which hands GTK's own
// function the name of the document being printed.
#include "shell/gtk/print_job_name.h"

#include <dlfcn.h>
#include <gtk/gtkunixprint.h>
#include <optional>
#include <utility>

namespace vurna::shell::gtk {
namespace {

// Printing runs on the main thread only.
std::optional<std::string> g_next_name;

} // namespace

void name_next_print_job(std::string name) {
    g_next_name = std::move(name);
}

std::optional<std::string> take_next_print_job_name() {
    return std::exchange(g_next_name, std::nullopt);
}

} // namespace vurna::shell::gtk

extern "C" GtkPrintJob* gtk_print_job_new(const gchar* title, GtkPrinter* printer,
                                          GtkPrintSettings* settings, GtkPageSetup* page_setup) {
    using MakeJob = GtkPrintJob* (*)(const gchar*, GtkPrinter*, GtkPrintSettings*, GtkPageSetup*);
    static const auto gtk_make_job =
        reinterpret_cast<MakeJob>(dlsym(RTLD_NEXT, "gtk_print_job_new"));
    const auto name = vurna::shell::gtk::take_next_print_job_name();
    return gtk_make_job(name && !name->empty() ? name->c_str() : title, printer, settings,
                        page_setup);
}
