#include "shell/plugins/path_scope.h"

#include "shell/url_text.h"

#include <algorithm>

namespace vurna::shell {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view APPDATA = "$APPDATA";
constexpr std::string_view FILE_URL = "file://";

// The path with every link of its existing part followed, "." and ".." removed, and no
// trailing separator. For a path that exists this is its canonical path.
std::optional<fs::path> canonical_form(const fs::path& path) {
    std::error_code error;
    // weakly_canonical follows links in the longest existing prefix and keeps the rest as written;
    // lexically_normal then folds any "." and ".." left in that rest.
    fs::path resolved = fs::weakly_canonical(path, error).lexically_normal();
    if (error)
        return std::nullopt;
    // "/a/b/" ends in an empty component and would count one deeper than "/a/b", so it is dropped.
    // The root "/" is kept as it is.
    if (!resolved.has_filename() && resolved != resolved.root_path())
        resolved = resolved.parent_path();
    return resolved;
}

// How many leading components of `path` are those of `base`, when all of `base`'s are.
std::optional<std::size_t> depth_below(const fs::path& base, const fs::path& path) {
    // With base "/d" and path "/d/x/y", mismatch stops at the end of base with "x" and "y" left,
    // giving depth 2. Base "/d/x" against path "/d" stops inside base, giving nullopt.
    auto [base_end, path_at] = std::mismatch(base.begin(), base.end(), path.begin(), path.end());
    if (base_end != base.end())
        return std::nullopt;
    return static_cast<std::size_t>(std::distance(path_at, path.end()));
}

} // namespace

PathScope::PathScope(const std::vector<std::string_view>& patterns, fs::path app_data) {
    // A data folder that cannot be canonicalised is used as given, as is a base at the later
    // value_or.
    const fs::path data = canonical_form(app_data).value_or(app_data);
    for (std::string_view pattern : patterns) {
        Reach reach = Reach::Itself;
        if (pattern.ends_with("/**")) {
            reach = Reach::Descendants;
            pattern.remove_suffix(3);
        } else if (pattern.ends_with("/*")) {
            reach = Reach::Children;
            pattern.remove_suffix(2);
        }
        fs::path base;
        if (pattern.starts_with(APPDATA))
            base = data / fs::path(pattern.substr(APPDATA.size())).relative_path();
        else
            base = pattern;
        base = canonical_form(base).value_or(base);
        m_rules.push_back({base, reach});
    }
}

std::optional<fs::path> PathScope::resolve(std::string_view requested) const {
    std::string text(requested);
    if (requested.starts_with(FILE_URL)) {
        // A file URL is percent-encoded: "%2E%2E" is "..", and that must be resolved too.
        const std::string_view rest = requested.substr(FILE_URL.size());
        const std::size_t path_start = rest.find('/');
        if (path_start == std::string_view::npos)
            return std::nullopt;
        const std::string_view host = rest.substr(0, path_start);
        if (!host.empty() && host != "localhost")
            return std::nullopt;
        // uri_path cuts off any "?" or "#" part before decoding, so a decoded "%3F" stays part of
        // the file name.
        text = percent_decode(uri_path(rest.substr(path_start)));
    }
    // A NUL byte, which decoding "%00" can produce, would cut the path short once it reaches the
    // OS.
    if (text.find('\0') != std::string::npos)
        return std::nullopt;
    const fs::path path(text);
    // Relative paths are refused because they would resolve against the working directory.
    if (!path.is_absolute())
        return std::nullopt;
    const auto resolved = canonical_form(path);
    if (!resolved)
        return std::nullopt;
    for (const Rule& rule : m_rules) {
        const auto depth = depth_below(rule.base, *resolved);
        if (!depth)
            continue;
        const bool allowed = rule.reach == Reach::Itself     ? *depth == 0
                             : rule.reach == Reach::Children ? *depth == 1
                                                             : *depth >= 1;
        if (allowed)
            return resolved;
    }
    return std::nullopt;
}

} // namespace vurna::shell
