#pragma once

#include "shell/desktop_services.h"
#include "shell/plugins/plugin.h"

#include <memory>

namespace vurna::shell {

// The dialog's request from a call's `options` object: `title`, `defaultPath`, `filters`
// ([{name, extensions}]), and for "open" `directory` and `multiple`.
Result<FileDialogRequest> file_dialog_request(std::string_view command, const nlohmann::json& args);

// The dialog plug-in: native "open" and "save" file dialogs. A cancelled dialog answers null;
// "save" and a single "open" answer the path, a multiple "open" the list of paths. Its page
// script sends the page's alert and confirm boxes to its "message" and "confirm" commands.
std::unique_ptr<Plugin> dialog_plugin();

} // namespace vurna::shell
