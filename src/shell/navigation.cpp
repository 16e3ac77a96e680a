/*
 * Judges an address against three things in order: the page's origin, the two empty-frame
 * addresses, and the opener's scope. It allows it, sends it to the system, or refuses it.
 */
#include "shell/navigation.h"

#include "shell/plugins/url_scope.h"

namespace vurna::shell {

NavigationVerdict decide_navigation(std::string_view url, std::string_view origin,
                                    const std::vector<std::string_view>& opener_scope) {
    const std::string_view rest = url.starts_with(origin) ? url.substr(origin.size()) : "-";
    if (rest.empty() || rest.front() == '/' || rest.front() == '?' || rest.front() == '#')
        return NavigationVerdict::Allow;
    // Frames that the page makes for itself start out empty.
    if (url == "about:blank" || url == "about:srcdoc")
        return NavigationVerdict::Allow;
    if (url_in_scope(opener_scope, url))
        return NavigationVerdict::OpenExternally;
    return NavigationVerdict::Refuse;
}

} // namespace vurna::shell
