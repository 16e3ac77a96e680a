#pragma once

#include <filesystem>
#include <string_view>

namespace vurna::shell {

// `<user data folder>/<identifier>`: what "$APPDATA" stands for, and where the web view keeps
// its data (local storage).
std::filesystem::path app_data_folder(std::string_view identifier);

// `$XDG_CACHE_HOME/<identifier>` when that is an absolute path, else
// `$HOME/.cache/<identifier>`, else `.cache/<identifier>` in the current directory.
std::filesystem::path app_cache_folder(std::string_view identifier);

} // namespace vurna::shell
