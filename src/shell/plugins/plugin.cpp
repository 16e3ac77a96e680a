/*
 * Dispatches the page's plug-in calls. PluginSet::handle splits "module|command" at the first bar
 * and passes the call to the first plug-in with that module. Plugin::handle runs the plug-in's
 * handle_impl and turns a false return or any exception into a rejected reply. string_argument and
 * os_error_text build the error texts that plug-ins send back.
 */
#include "shell/plugins/plugin.h"

#include <cstring>
#include <exception>

namespace vurna::shell {

Plugin::Plugin(std::string module, std::string init_script)
    : m_module(std::move(module)), m_init_script(std::move(init_script)) {
}

void Plugin::handle(std::string_view command, const nlohmann::json& args,
                    ReplyHandle reply) noexcept {
    // Built before the try, so the text is ready if handle_impl returns false.
    const std::string not_found =
        "Command plugin:" + m_module + "|" + std::string(command) + " not found";
    try {
        // handle_impl gets the reply by reference, so a plug-in that answers later can move it
        // out.
        if (!handle_impl(command, args, reply))
            reply.reject(not_found);
    } catch (const std::exception& error) {
        reply.reject(error.what());
    } catch (...) {
        reply.reject("plug-in " + m_module + " failed");
    }
}

void PluginSet::add(std::unique_ptr<Plugin> plugin) {
    m_plugins.push_back(std::move(plugin));
}

void PluginSet::handle(std::string_view name, const nlohmann::json& args, ReplyHandle reply) const {
    // "dialog|save" gives module "dialog" and command "save". A name with no bar matches no
    // plug-in and is rejected with the whole name.
    const std::size_t bar = name.find('|');
    const std::string_view module = name.substr(0, bar);
    for (const auto& plugin : m_plugins) {
        // If two plug-ins share a module name, only the one added first receives its calls.
        if (bar != std::string_view::npos && plugin->module() == module) {
            plugin->handle(name.substr(bar + 1), args, std::move(reply));
            return;
        }
    }
    reply.reject("Command plugin:" + std::string(name) + " not found");
}

std::vector<std::string> PluginSet::init_scripts() const {
    std::vector<std::string> scripts;
    for (const auto& plugin : m_plugins) {
        // A plug-in with an empty script adds nothing to the list.
        if (!plugin->init_script().empty())
            scripts.push_back(plugin->init_script());
    }
    return scripts;
}

Result<std::string> string_argument(const nlohmann::json& args, std::string_view key,
                                    std::string_view command) {
    const auto found = args.find(key);
    const std::string prefix =
        "invalid args `" + std::string(key) + "` for command `" + std::string(command) + "`: ";
    // A null value counts as a missing key, not as a wrong type.
    if (found == args.end() || found->is_null())
        return fail(prefix + "command " + std::string(command) + " missing required key " +
                    std::string(key));
    if (!found->is_string())
        return fail(prefix + "invalid type: " + std::string(found->type_name()) +
                    ", expected a string");
    return found->get<std::string>();
}

std::string os_error_text(int code) {
    return std::string(std::strerror(code)) + " (os error " + std::to_string(code) + ")";
}

} // namespace vurna::shell
