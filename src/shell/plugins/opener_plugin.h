#pragma once

#include "shell/plugins/plugin.h"

#include <memory>
#include <string_view>
#include <vector>

namespace vurna::shell {

enum class LinkClickScript { Off, On };

struct OpenerOptions {
    LinkClickScript link_click_script = LinkClickScript::Off;
};

// The opener plug-in: `open_url` for addresses within the grants' URL scope, and
// `reveal_item_in_dir`. With the link-click script on, the page's external links go through it.
std::unique_ptr<Plugin> opener_plugin(OpenerOptions options);

} // namespace vurna::shell
