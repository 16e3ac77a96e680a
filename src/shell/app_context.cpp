/*
 * Joins the compiled-in configuration with the given web file table into one context.
 */
#include "shell/app_context.h"

namespace vurna::shell {

AppContext build_context(WebAssetTable web_files) {
    return AppContext{app_config(), web_files};
}

} // namespace vurna::shell
