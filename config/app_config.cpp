// The application's configuration: identity, window, package and icons. Compiled into the
// program; it reads no configuration file, option or variable of its own. The grants of the
// page's plug-in calls are in grants.txt beside this file.
#include "shell/app_config.h"

#include <string_view>

namespace vurna::shell {
namespace {

constexpr std::string_view BUNDLE_ICONS[] = {
    "icons/32x32.png", "icons/128x128.png", "icons/128x128@2x.png",
    "icons/icon.icns", "icons/icon.ico",
};

constexpr AppConfig CONFIG{
    .identity =
        {
            .product_name = "Vurna",
            .version = "0.1.0",
            .identifier = "com.vurna.medico",
        },
    .main_window =
        {
            .label = "main",
            .title = "Vurna — Sistema Médico",
            .page = "index.html",
            .width = 1280,
            .height = 800,
            .min_width = 960,
            .min_height = 600,
        },
    .package =
        {
            .name = "Vurna",
            .version = "0.1.0",
            .description = "Vurna — Sistema médico para consultorios individuales",
            .package_name = "vurna",
        },
    .bundle_icons = BUNDLE_ICONS,
};

} // namespace

const AppConfig& app_config() {
    return CONFIG;
}

} // namespace vurna::shell
