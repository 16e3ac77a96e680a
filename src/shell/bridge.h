#pragma once

#include <string>
#include <string_view>

namespace vurna::shell {

// The bridge script (bridge.js) with the per-run invoke key filled in, ready to run in the
// page before the page's own scripts. Both hosts inject this same text.
std::string bridge_script(std::string_view invoke_key);

// The HTTP header that carries the invoke key of a call.
inline constexpr std::string_view INVOKE_KEY_HEADER = "Vurna-Invoke-Key";

// The path prefix under which the page posts its calls: "/ipc/<percent-encoded name>".
inline constexpr std::string_view IPC_PATH_PREFIX = "/ipc/";

} // namespace vurna::shell
