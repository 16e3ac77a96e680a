#pragma once

typedef struct _cairo cairo_t;

namespace vurna::shell::gtk {

// Draws the application's icon into a square of `size` pixels at the origin: a teal (#2A9D8F)
// rounded square crossed by a white pulse line (flat, one spike up, a deeper spike down, a
// small one up, flat). The window icon and the files of icons/ are drawn by this one function.
void draw_app_icon(cairo_t* cr, int size);

} // namespace vurna::shell::gtk
