/*
 * Defines the "opener" plug-in, which hands URLs and paths from the page to the desktop. Its
 * constructor reads the granted "opener" URL patterns once and, when asked, registers the
 * compiled-in link-click script as the plug-in's page script. handle_impl then opens a URL only if
 * it matches those patterns, and passes the path of reveal_item_in_dir on to reveal_in_folder as
 * given.
 */
#include "shell/plugins/opener_plugin.h"

#include "shell/desktop_services.h"
#include "shell/grants.h"
#include "shell/plugins/url_scope.h"

namespace vurna::shell {

// The link-click script (opener_links.js), compiled in by the build.
extern const std::string_view OPENER_LINKS_SCRIPT;

namespace {

class OpenerPlugin final : public Plugin {
public:
    // With the script off the init script is empty, and PluginSet::init_scripts leaves this
    // plug-in out.
    explicit OpenerPlugin(OpenerOptions options)
        : Plugin("opener", options.link_click_script == LinkClickScript::On
                               ? std::string(OPENER_LINKS_SCRIPT)
                               : std::string{}),
          m_url_scope(granted_scope("opener")) {}

private:
    bool handle_impl(std::string_view command, const nlohmann::json& args,
                     ReplyHandle& reply) override {
        if (command == "open_url") {
            auto url = string_argument(args, "url", command);
            if (!url)
                reply.reject(url.error());
            else if (!url_in_scope(m_url_scope, url.value()))
                reply.reject("Not allowed to open url " + url.value());
            else if (auto opened = open_external(url.value()); !opened)
                reply.reject(opened.error());
            else
                reply.resolve("null");
            return true;
        }
        if (command == "reveal_item_in_dir") {
            auto path = string_argument(args, "path", command);
            if (!path)
                reply.reject(path.error());
            else if (auto revealed = reveal_in_folder(path.value()); !revealed)
                reply.reject(revealed.error());
            else
                reply.resolve("null");
            return true;
        }
        return false;
    }

    // Read once when the plug-in is built, then matched with url_in_scope on each open_url.
    std::vector<std::string_view> m_url_scope;
};

} // namespace

std::unique_ptr<Plugin> opener_plugin(OpenerOptions options) {
    return std::make_unique<OpenerPlugin>(options);
}

} // namespace vurna::shell
