/*
 * Builds the program's data and cache folder paths by appending the identifier to a per-user base
 * folder chosen from environment variables.
 */
#include "shell/app_folders.h"

#include "runtime/data_folder.h"

#include <cstdlib>

namespace vurna::shell {
namespace {

// An empty path means the variable is unset or relative; an empty value is not absolute either, so
// it also reads as absent.
std::filesystem::path absolute_variable(const char* name) {
    const char* value = std::getenv(name);
    if (value == nullptr)
        return {};
    std::filesystem::path path(value);
    return path.is_absolute() ? path : std::filesystem::path{};
}

} // namespace

std::filesystem::path app_data_folder(std::string_view identifier) {
    return user_data_folder() / identifier;
}

std::filesystem::path app_cache_folder(std::string_view identifier) {
    if (auto cache = absolute_variable("XDG_CACHE_HOME"); !cache.empty())
        return cache / identifier;
    if (auto home = absolute_variable("HOME"); !home.empty())
        return home / ".cache" / identifier;
    return std::filesystem::path(".cache") / identifier;
}

} // namespace vurna::shell
