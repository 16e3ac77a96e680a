// The doctor's choice of printer, kept in a key file.
#include "shell/gtk/print_choice.h"

#include <memory>

namespace vurna::shell::gtk {
namespace {

using KeyFile = std::unique_ptr<GKeyFile, decltype(&g_key_file_unref)>;

// Builds fresh settings that carry only the printer name; a null `settings`, or one without a
// printer, yields empty settings, which leave the system default.
g_object_ptr<GtkPrintSettings> printer_only(GtkPrintSettings* settings) {
    auto kept = g_object_ptr<GtkPrintSettings>::adopt(gtk_print_settings_new());
    if (settings != nullptr && gtk_print_settings_get_printer(settings) != nullptr)
        gtk_print_settings_set_printer(kept.get(), gtk_print_settings_get_printer(settings));
    return kept;
}

} // namespace

PrintChoice::PrintChoice(std::filesystem::path file)
    : m_file(std::move(file)), m_printer(printer_only(nullptr)) {
    KeyFile keys(g_key_file_new(), g_key_file_unref);
    if (!g_key_file_load_from_file(keys.get(), m_file.c_str(), G_KEY_FILE_NONE, nullptr))
        return;
    auto settings = g_object_ptr<GtkPrintSettings>::adopt(
        gtk_print_settings_new_from_key_file(keys.get(), nullptr, nullptr));
    // Null when the key file holds no print settings, which leaves the default as well.
    if (settings)
        m_printer = printer_only(settings.get());
}

g_object_ptr<GtkPrintSettings> PrintChoice::settings() const {
    // A copy, so changes in the dialog never reach m_printer; copies and page range are reset on
    // every call.
    auto settings = g_object_ptr<GtkPrintSettings>::adopt(gtk_print_settings_copy(m_printer.get()));
    gtk_print_settings_set_n_copies(settings.get(), 1);
    gtk_print_settings_set_print_pages(settings.get(), GTK_PRINT_PAGES_ALL);
    return settings;
}

void PrintChoice::remember(GtkPrintSettings* settings) {
    m_printer = printer_only(settings);
    // Written at once, so a later crash keeps the choice.
    save();
}

// A choice that cannot be written is still kept for this run; the next one starts afresh.
void PrintChoice::save() const {
    KeyFile keys(g_key_file_new(), g_key_file_unref);
    gtk_print_settings_to_key_file(m_printer.get(), keys.get(), nullptr);
    std::error_code ignored;
    // Errors are ignored; if the folder cannot be made, the save below simply fails too.
    std::filesystem::create_directories(m_file.parent_path(), ignored);
    g_key_file_save_to_file(keys.get(), m_file.c_str(), nullptr);
}

} // namespace vurna::shell::gtk
