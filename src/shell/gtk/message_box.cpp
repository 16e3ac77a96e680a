// Messages to the doctor from the program itself, over its window.
#include "shell/gtk/message_box.h"

namespace vurna::shell::gtk {

// Heading and detail go through "%s", so any percent signs in them print as they are instead of
// being read as formats.
GtkWidget* show_message(GtkWindow* parent, GtkMessageType type, const std::string& title,
                        const std::string& heading, const std::string& detail) {
    GtkWidget* dialog = gtk_message_dialog_new(parent, GTK_DIALOG_DESTROY_WITH_PARENT, type,
                                               GTK_BUTTONS_NONE, "%s", heading.c_str());
    gtk_message_dialog_format_secondary_text(GTK_MESSAGE_DIALOG(dialog), "%s", detail.c_str());
    gtk_dialog_add_button(GTK_DIALOG(dialog), "Cerrar", GTK_RESPONSE_CLOSE);
    gtk_window_set_title(GTK_WINDOW(dialog), title.c_str());
    gtk_window_set_modal(GTK_WINDOW(dialog), TRUE);
    // Any response, whether "Cerrar" or closing the window, destroys the dialog; the returned
    // pointer is invalid from then on.
    g_signal_connect(dialog, "response", G_CALLBACK(gtk_widget_destroy), nullptr);
    gtk_widget_show(dialog);
    return dialog;
}

} // namespace vurna::shell::gtk
