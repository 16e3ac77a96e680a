#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vurna::shell {

// The folders a plug-in may touch, from the grants' patterns: "$APPDATA" (the folder itself),
// "$APPDATA/*" (what is directly in it) and "$APPDATA/**" (everything below it). "$APPDATA"
// is the application's data folder.
class PathScope {
public:
    PathScope(const std::vector<std::string_view>& patterns, std::filesystem::path app_data);

    // The canonical form of `requested` (an absolute path or a file: URL) when the scope
    // allows it. Links, "." and ".." are resolved first, so none of them leads out; a part
    // that does not exist yet (the target of a copy) is taken as written.
    std::optional<std::filesystem::path> resolve(std::string_view requested) const;

private:
    enum class Reach { Itself, Children, Descendants };
    struct Rule {
        std::filesystem::path base;
        Reach reach;
    };

    std::vector<Rule> m_rules;
};

} // namespace vurna::shell
