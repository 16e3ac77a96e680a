#pragma once

#include "shell/gtk/compat.h"
#include "shell/gtk/g_object_ptr.h"

#include <filesystem>

namespace vurna::shell::gtk {

// The printer that the doctor chose last, offered at every print dialog and kept in a key file
// between runs. Nothing else of a print carries over: each dialog opens with one copy of all
// pages on Letter portrait, and the file name of "Print to File" belongs to its document.
class PrintChoice {
public:
    // Reads the printer kept in `file`; a missing or unreadable file leaves the system's default
    // printer. A page setup that an earlier version kept there is passed over.
    explicit PrintChoice(std::filesystem::path file);

    // Settings for a new dialog: the chosen printer, one copy, all pages.
    g_object_ptr<GtkPrintSettings> settings() const;

    // Keeps the printer of what the doctor confirmed in the dialog, here and in the file.
    void remember(GtkPrintSettings* settings);

private:
    void save() const;

    std::filesystem::path m_file;
    g_object_ptr<GtkPrintSettings> m_printer; // holds the printer's name only
};

} // namespace vurna::shell::gtk
