/*
 * Tests decide_navigation, which sorts each address a window tries to load into allowed, opened by
 * the system, or refused, and url_in_scope, the wildcard matcher behind the opener list. Addresses
 * on the window's own origin and the two about: pages stay in the window. Addresses matching an
 * opener pattern go to the system, and everything else is refused.
 */
#include "shell/navigation.h"
#include "shell/plugins/url_scope.h"

#include <gtest/gtest.h>

namespace {

using vurna::shell::decide_navigation;
using vurna::shell::NavigationVerdict;

// Each pattern ends in a star, so it admits any address that starts with that scheme prefix.
const std::vector<std::string_view> OPENER_SCOPE = {"mailto:*", "tel:*", "http://*", "https://*"};

TEST(DecideNavigation, KeepsTheWindowOnItsOwnOrigin) {
    // The refused "localhost.evil" and "localhostx" hosts show that the own origin must match as a
    // whole host, not as a text prefix.
    const std::pair<std::string_view, NavigationVerdict> cases[] = {
        {"vurna://localhost", NavigationVerdict::Allow},
        {"vurna://localhost/", NavigationVerdict::Allow},
        {"vurna://localhost/pacientes/12?x=1#y", NavigationVerdict::Allow},
        {"about:blank", NavigationVerdict::Allow},
        {"about:srcdoc", NavigationVerdict::Allow},
        // Hosts that only start like the own one.
        {"vurna://localhost.evil/", NavigationVerdict::Refuse},
        {"vurna://localhostx/", NavigationVerdict::Refuse},
        {"vurna://other/", NavigationVerdict::Refuse},
        // The opener's schemes go to the system.
        {"https://example.org/", NavigationVerdict::OpenExternally},
        {"http://example.org/", NavigationVerdict::OpenExternally},
        {"mailto:doctor@example.org", NavigationVerdict::OpenExternally},
        {"tel:+59170000000", NavigationVerdict::OpenExternally},
        // Everything else goes nowhere.
        {"ftp://example.org/file", NavigationVerdict::Refuse},
        {"file:///etc/passwd", NavigationVerdict::Refuse},
        {"javascript:alert(1)", NavigationVerdict::Refuse},
        {"data:text/html,<p>x</p>", NavigationVerdict::Refuse},
    };
    for (const auto& [url, verdict] : cases) {
        EXPECT_EQ(decide_navigation(url, "vurna://localhost", OPENER_SCOPE), verdict) << url;
    }
}

TEST(UrlInScope, MatchesWildcardsOverTheWholeAddress) {
    using vurna::shell::url_in_scope;
    EXPECT_TRUE(url_in_scope({"https://*"}, "https://a.example/b?c"));
    EXPECT_FALSE(url_in_scope({"https://*"}, "http://a.example/"));
    EXPECT_FALSE(url_in_scope({"https://*"}, "xhttps://a"));
    EXPECT_TRUE(url_in_scope({"https://*.example/*"}, "https://a.example/b"));
    EXPECT_FALSE(url_in_scope({"https://*.example/*"}, "https://a.example.org/b"));
    EXPECT_FALSE(url_in_scope({}, "https://a"));
}

} // namespace
