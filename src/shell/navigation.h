#pragma once

#include <string_view>
#include <vector>

namespace vurna::shell {

enum class NavigationVerdict {
    Allow,          // the page's own origin, or an empty frame
    OpenExternally, // leaves the page; the system's default application takes it
    Refuse,         // leaves the page for an address no one should open
};

// What happens when the web view is about to go to `url`: the window only ever shows the
// page's own origin; addresses within the opener's URL scope go to the system instead.
NavigationVerdict decide_navigation(std::string_view url, std::string_view origin,
                                    const std::vector<std::string_view>& opener_scope);

} // namespace vurna::shell
