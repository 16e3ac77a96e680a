/*
 * Draws the application's icon with cairo on a 32-unit grid that is scaled to the requested pixel
 * size. rounded_square traces four quarter-circle corners clockwise, starting at the top right.
 * draw_app_icon fills that shape teal, then strokes a white polyline across it. The save and
 * restore pair leaves the caller's transform and source as they were.
 */
#include "shell/gtk/icon_drawing.h"

#include <cairo.h>
#include <numbers>

namespace vurna::shell::gtk {
namespace {

// The design is laid out on a 32-unit grid.
constexpr double GRID = 32;

// With inset 1 and radius 6 the square spans 1 to 31, with corner centres at 7 and 25.
void rounded_square(cairo_t* cr, double inset, double radius) {
    const double low = inset;
    const double high = GRID - inset;
    constexpr double quarter = std::numbers::pi / 2;
    cairo_new_sub_path(cr);
    cairo_arc(cr, high - radius, low + radius, radius, -quarter, 0);
    cairo_arc(cr, high - radius, high - radius, radius, 0, quarter);
    cairo_arc(cr, low + radius, high - radius, radius, quarter, 2 * quarter);
    cairo_arc(cr, low + radius, low + radius, radius, 2 * quarter, 3 * quarter);
    cairo_close_path(cr);
}

} // namespace

void draw_app_icon(cairo_t* cr, int size) {
    cairo_save(cr);
    // A size of 64 scales by 2, so the grid point (16, 16) lands at pixel (32, 32).
    cairo_scale(cr, size / GRID, size / GRID);

    rounded_square(cr, 1, 6);
    cairo_set_source_rgb(cr, 0x2A / 255.0, 0x9D / 255.0, 0x8F / 255.0);
    cairo_fill(cr);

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

    cairo_restore(cr);
}

} // namespace vurna::shell::gtk
