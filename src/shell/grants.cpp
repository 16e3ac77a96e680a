/*
 * Parses the compiled-in grants text once into a table of command keys and (module, pattern) scope
 * pairs, then answers lookups against that table. Blank lines and lines starting with '#' are
 * skipped. A line starting with "plugin:" is kept whole as a command, and a "scope " line is split
 * into module and pattern. Any other line throws std::logic_error. The table is built on the first
 * call to any public function, so malformed text throws there, and its views point into the text
 * GRANTS_TEXT views rather than copying it.
 */
#include "shell/grants.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <utility>

namespace vurna::shell {

// The text of config/grants.txt, generated into the build.
extern const std::string_view GRANTS_TEXT;

namespace {

constexpr std::string_view COMMAND_PREFIX = "plugin:";
constexpr std::string_view SCOPE_PREFIX = "scope ";

struct GrantTable {
    std::vector<std::string_view> commands;
    // (module, pattern) in file order.
    std::vector<std::pair<std::string_view, std::string_view>> scopes;
};

GrantTable parse_grants(std::string_view text) {
    GrantTable table;
    while (!text.empty()) {
        const auto end = text.find('\n');
        const std::string_view line = text.substr(0, end);
        // Without a newline the last line takes the rest and the loop ends; a trailing "\n" leaves
        // text empty, so it adds no extra line.
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        if (line.empty() || line.front() == '#')
            continue;
        if (line.starts_with(COMMAND_PREFIX)) {
            table.commands.push_back(line);
        } else if (line.starts_with(SCOPE_PREFIX)) {
            const std::string_view rest = line.substr(SCOPE_PREFIX.size());
            // Only the first blank splits, so "scope fs /a b" gives module "fs" and pattern "/a
            // b"; "scope fs" has no blank and throws.
            const auto blank = rest.find(' ');
            if (blank == std::string_view::npos)
                throw std::logic_error("grants: scope line without a pattern: " +
                                       std::string(line));
            table.scopes.emplace_back(rest.substr(0, blank), rest.substr(blank + 1));
        } else {
            throw std::logic_error("grants: line is neither a command nor a scope: " +
                                   std::string(line));
        }
    }
    // Sorted and deduplicated so that is_granted can binary search; a key listed twice is kept
    // once.
    std::sort(table.commands.begin(), table.commands.end());
    table.commands.erase(std::unique(table.commands.begin(), table.commands.end()),
                         table.commands.end());
    return table;
}

const GrantTable& grant_table() {
    // A function-local static, so the text is parsed once, on first use, with initialization
    // guarded by the language across threads.
    static const GrantTable table = parse_grants(GRANTS_TEXT);
    return table;
}

} // namespace

bool is_granted(std::string_view command) {
    const auto& commands = grant_table().commands;
    return std::binary_search(commands.begin(), commands.end(), command);
}

const std::vector<std::string_view>& granted_commands() {
    return grant_table().commands;
}

// Scans every scope pair linearly and keeps file order; a module with no scope lines gets an empty
// vector.
std::vector<std::string_view> granted_scope(std::string_view module) {
    std::vector<std::string_view> patterns;
    for (const auto& [scope_module, pattern] : grant_table().scopes)
        if (scope_module == module)
            patterns.push_back(pattern);
    return patterns;
}

} // namespace vurna::shell
