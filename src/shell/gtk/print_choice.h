#pragma once

#include "shell/gtk/compat.h"
#include "shell/gtk/g_object_ptr.h"

#include <filesystem>

namespace vurna::shell::gtk {

// The printer, paper and orientation that the doctor chose last, offered at every print dialog
// and kept in a key file between runs. Nothing else of a print carries over: each dialog opens
// with one copy of all pages, and the file name of "Print to File" belongs to its document.
class PrintChoice {
public:
    // Reads the choice kept in `file`; a missing or unreadable file leaves the system's default
    // printer and Letter portrait.
    explicit PrintChoice(std::filesystem::path file);

    // Settings for a new dialog: the chosen printer, one copy, all pages.
    g_object_ptr<GtkPrintSettings> settings() const;
    // The chosen paper and orientation without page margins: the sheets draw their own.
    g_object_ptr<GtkPageSetup> page_setup() const;

    // Keeps what the doctor confirmed in the dialog, here and in the file.
    void remember(GtkPrintSettings* settings, GtkPageSetup* setup);

private:
    void save() const;

    std::filesystem::path m_file;
    g_object_ptr<GtkPrintSettings> m_printer; // holds the printer's name only
    g_object_ptr<GtkPageSetup> m_page;
};

} // namespace vurna::shell::gtk
