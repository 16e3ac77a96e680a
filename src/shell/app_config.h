#pragma once

#include <span>
#include <string_view>

namespace vurna::shell {

// Who the program is. The identifier names the web view's data folder and the folder that
// "$APPDATA" stands for in the file-access scope.
struct AppIdentity {
    std::string_view product_name;
    std::string_view version;
    std::string_view identifier;
};

// The one window, as the shell creates it at start-up.
struct WindowConfig {
    std::string_view label;
    std::string_view title;
    std::string_view page; // served from the embedded web files
    int width = 0;
    int height = 0;
    int min_width = 0;
    int min_height = 0;
    bool resizable = true;
    bool decorations = true;
    bool visible = true;
    bool focused = true;
    bool maximized = false;
    bool fullscreen = false;
    bool always_on_top = false;
    bool skip_taskbar = false;
    bool scripts_enabled = true;
    bool zoom_hotkeys = false;
    bool incognito = false;
};

struct PackageInfo {
    std::string_view name;
    std::string_view version;
    std::string_view description;
    std::string_view package_name;
};

// Everything about the program that is fixed when it is built (config/app_config.cpp).
struct AppConfig {
    AppIdentity identity;
    WindowConfig main_window;
    PackageInfo package;
    std::span<const std::string_view> bundle_icons;
};

// The program's configuration, compiled in.
const AppConfig& app_config();

} // namespace vurna::shell
