// Writes the application's icon as PNG files of the given sizes, drawn by the same function
// as the window icon:
//
//   draw_icons <output folder> <size>...     (writes <folder>/icon-<size>.png)

#include "shell/gtk/icon_drawing.h"

#include <cairo.h>
#include <cstdio>
#include <string>

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: draw_icons <output folder> <size>...\n");
        return 2;
    }
    for (int i = 2; i < argc; ++i) {
        const int size = std::stoi(argv[i]);
        cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size, size);
        cairo_t* cr = cairo_create(surface);
        vurna::shell::gtk::draw_app_icon(cr, size);
        cairo_destroy(cr);
        const std::string file = std::string(argv[1]) + "/icon-" + argv[i] + ".png";
        const cairo_status_t status = cairo_surface_write_to_png(surface, file.c_str());
        cairo_surface_destroy(surface);
        if (status != CAIRO_STATUS_SUCCESS) {
            std::fprintf(stderr, "draw_icons: cannot write %s\n", file.c_str());
            return 1;
        }
    }
    return 0;
}
