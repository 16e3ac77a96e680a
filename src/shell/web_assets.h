#pragma once

#include "shell/web_files.h"

namespace vurna::shell {

// The page's files as the build embedded them (library vurna_web_assets).
WebAssetTable embedded_web_assets();

} // namespace vurna::shell
