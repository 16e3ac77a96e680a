#pragma once

#include "shell/plugins/path_scope.h"
#include "shell/plugins/plugin.h"

#include <memory>

namespace vurna::shell {

// The file-access plug-in ("fs"): `read_file` (the bytes as a JSON array of numbers) and
// `copy_file`, each only on paths that its scope allows.
class FileAccessPlugin final : public Plugin {
public:
    explicit FileAccessPlugin(PathScope scope);

private:
    bool handle_impl(std::string_view command, const nlohmann::json& args,
                     ReplyHandle& reply) override;

    PathScope m_scope;
};

// The plug-in with the grants' scope for "fs", "$APPDATA" being the application's data folder.
std::unique_ptr<Plugin> file_access_plugin();

} // namespace vurna::shell
