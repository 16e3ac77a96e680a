#pragma once

#include <filesystem>

namespace vurna {

// The user's data folder: `$XDG_DATA_HOME` when it is an absolute path, else
// `$HOME/.local/share` when HOME is an absolute path, else "." (the current directory).
// Looked up anew at every call; never fails.
std::filesystem::path user_data_folder();

} // namespace vurna
