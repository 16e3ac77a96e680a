#include "shell/gtk/window_icon.h"

#include "shell/gtk/compat.h"

#include <cairo.h>
#include <numbers>

namespace vurna::shell::gtk {
namespace {

constexpr int SIZE = 32;

void rounded_square(cairo_t* cr, double inset, double radius) {
    const double low = inset;
    const double high = SIZE - inset;
    constexpr double quarter = std::numbers::pi / 2;
    cairo_new_sub_path(cr);
    cairo_arc(cr, high - radius, low + radius, radius, -quarter, 0);
    cairo_arc(cr, high - radius, high - radius, radius, 0, quarter);
    cairo_arc(cr, low + radius, high - radius, radius, quarter, 2 * quarter);
    cairo_arc(cr, low + radius, low + radius, radius, 2 * quarter, 3 * quarter);
    cairo_close_path(cr);
}

} // namespace

g_object_ptr<GdkPixbuf> window_icon() {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, SIZE, SIZE);
    cairo_t* cr = cairo_create(surface);

    rounded_square(cr, 1, 6);
    cairo_set_source_rgb(cr, 0x2A / 255.0, 0x9D / 255.0, 0x8F / 255.0);
    cairo_fill(cr);

    // Flat, one spike up, a deeper spike down, a small one up, flat.
    cairo_move_to(cr, 4, 17);
    cairo_line_to(cr, 10, 17);
    cairo_line_to(cr, 13, 9);
    cairo_line_to(cr, 17, 25);
    cairo_line_to(cr, 20, 14);
    cairo_line_to(cr, 22, 17);
    cairo_line_to(cr, 28, 17);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_set_line_width(cr, 2.2);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);

    cairo_destroy(cr);
    auto icon =
        g_object_ptr<GdkPixbuf>::adopt(gdk_pixbuf_get_from_surface(surface, 0, 0, SIZE, SIZE));
    cairo_surface_destroy(surface);
    return icon;
}

} // namespace vurna::shell::gtk
