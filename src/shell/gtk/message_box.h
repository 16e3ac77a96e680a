#pragma once

#include "shell/gtk/compat.h"

#include <string>

namespace vurna::shell::gtk {

// Shows a message over `parent`, modal, with one button, "Cerrar", that closes it, and returns at
// once with the message's window, which is destroyed when it closes.
GtkWidget* show_message(GtkWindow* parent, GtkMessageType type, const std::string& title,
                        const std::string& heading, const std::string& detail);

} // namespace vurna::shell::gtk
