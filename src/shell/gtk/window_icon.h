#pragma once

#include "shell/gtk/g_object_ptr.h"

#include <gdk-pixbuf/gdk-pixbuf.h>

namespace vurna::shell::gtk {

// The default window icon, 32 × 32 RGBA: a teal rounded square crossed by a white pulse line.
// Drawn at start-up, so no image file is read.
g_object_ptr<GdkPixbuf> window_icon();

} // namespace vurna::shell::gtk
