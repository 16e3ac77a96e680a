// The opener plug-in as the desktop program has it: addresses outside the granted URL scope are
// refused with the plug-in's text before anything is opened.

#include "shell/plugins/opener_plugin.h"

#include <gtest/gtest.h>
#include <string>

namespace {

TEST(OpenerLocks, RefusesAddressesOutsideTheScopeWithoutOpeningThem) {
    const auto opener = vurna::shell::opener_plugin({});
    for (const std::string url :
         {"file:///etc/passwd", "ftp://example.com/x", "javascript:alert(1)",
          "data:text/html,<script>alert(1)</script>", "FILE:///etc/passwd", " https://x"}) {
        SCOPED_TRACE(url);
        bool answered = false;
        bool ok = true;
        std::string text;
        opener->handle("open_url", {{"url", url}},
                       vurna::shell::ReplyHandle([&](bool answer_ok, std::string body) {
                           answered = true;
                           ok = answer_ok;
                           text = std::move(body);
                       }));
        EXPECT_TRUE(answered);
        EXPECT_FALSE(ok);
        EXPECT_EQ(text, "Not allowed to open url " + url);
    }
}

} // namespace
