/*
 * Draws the program's icon with cairo onto a 32-pixel ARGB surface and copies it into a GdkPixbuf,
 * which stays valid after the surface and context are released.
 */
#include "shell/gtk/window_icon.h"

#include "shell/gtk/icon_drawing.h"

#include <cairo.h>
#include <gdk/gdk.h>

namespace vurna::shell::gtk {

g_object_ptr<GdkPixbuf> window_icon() {
    constexpr int size = 32;
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size, size);
    cairo_t* cr = cairo_create(surface);
    draw_app_icon(cr, size);
    cairo_destroy(cr);
    auto icon =
        g_object_ptr<GdkPixbuf>::adopt(gdk_pixbuf_get_from_surface(surface, 0, 0, size, size));
    cairo_surface_destroy(surface);
    return icon;
}

} // namespace vurna::shell::gtk
