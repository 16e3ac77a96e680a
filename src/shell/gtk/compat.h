#pragma once

// The one place that knows which WebKitGTK and GTK versions the backend needs.
#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

// Request bodies and headers of custom-scheme requests, custom-scheme responses with a
// status, and awaiting a script's promise all came with WebKitGTK 2.40.
#if !WEBKIT_CHECK_VERSION(2, 40, 0)
#error "Vurna needs WebKitGTK 2.40 or newer (webkit2gtk-4.1)"
#endif

#if !GTK_CHECK_VERSION(3, 24, 0)
#error "Vurna needs GTK 3.24 or newer"
#endif
