#pragma once

#include "shell/app_config.h"
#include "shell/web_files.h"

namespace vurna::shell {

// Everything the shell runs the program with. The grants of the page's plug-in calls are
// compiled in beside it and read through shell/grants.h.
struct AppContext {
    AppConfig config;
    WebAssetTable web_files;
};

// Puts the compiled-in configuration and the web files together.
AppContext build_context(WebAssetTable web_files);

} // namespace vurna::shell
