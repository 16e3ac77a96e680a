/*
 * Resolves the user's data folder from XDG_DATA_HOME, then HOME, then the current directory. A
 * variable is used only when it is set, non-empty and absolute.
 */
#include "runtime/data_folder.h"

#include <cstdlib>
#include <optional>

namespace vurna {

namespace {

std::optional<std::filesystem::path> absolute_from_environment(const char* name) {
    const char* value = std::getenv(name);
    // A variable that is unset or empty counts as absent.
    if (!value || !*value)
        return std::nullopt;
    std::filesystem::path path(value);
    if (!path.is_absolute())
        return std::nullopt;
    return path;
}

} // namespace

std::filesystem::path user_data_folder() {
    if (auto data_home = absolute_from_environment("XDG_DATA_HOME"))
        return *data_home;
    if (auto home = absolute_from_environment("HOME"))
        return *home / ".local" / "share";
    return ".";
}

} // namespace vurna
