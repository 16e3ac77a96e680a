#pragma once

#include <string_view>
#include <vector>

namespace vurna::shell {

// The plug-in commands granted to the page, compiled in from config/grants.txt.

// Whether the page may call the plug-in command with this whole key, "plugin:dialog|save" for
// example. The key must match byte for byte.
bool is_granted(std::string_view command);

// Every granted key, in ascending byte order.
const std::vector<std::string_view>& granted_commands();

// The patterns that a module's plug-in checks a URL or path against ("opener", "fs"); empty
// for a module without a scope.
std::vector<std::string_view> granted_scope(std::string_view module);

} // namespace vurna::shell
