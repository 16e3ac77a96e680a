#include "shell/bridge.h"

#include <stdexcept>

namespace vurna::shell {

// Defined in the source that the build generates from bridge.js.
extern const std::string_view BRIDGE_SOURCE;

namespace {
constexpr std::string_view KEY_PLACEHOLDER = "@VURNA_INVOKE_KEY@";
} // namespace

std::string bridge_script(std::string_view invoke_key) {
    // The key goes between double quotes in the script: it must not be able to leave them.
    for (const char c : invoke_key) {
        const bool plain = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') ||
                           (c >= 'A' && c <= 'Z') || c == '-' || c == '_';
        if (!plain)
            throw std::invalid_argument("invoke key holds a character the bridge cannot carry");
    }
    std::string script(BRIDGE_SOURCE);
    script.replace(script.find(KEY_PLACEHOLDER), KEY_PLACEHOLDER.size(), invoke_key);
    return script;
}

} // namespace vurna::shell
