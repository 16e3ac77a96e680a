#pragma once

#include "result.h"
#include "shell/command_call.h"

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace vurna::shell {

// One plug-in of the shell: a module of commands the page calls as
// "plugin:<module>|<command>", and optionally a script that runs in the page at start. The
// call gate has already checked the grants when a command reaches a plug-in.
class Plugin {
public:
    virtual ~Plugin() = default;
    Plugin(const Plugin&) = delete;
    Plugin& operator=(const Plugin&) = delete;

    const std::string& module() const { return m_module; }
    const std::string& init_script() const { return m_init_script; }

    // Runs one command; the call is answered exactly once, and anything thrown becomes its
    // error reply.
    void handle(std::string_view command, const nlohmann::json& args, ReplyHandle reply) noexcept;

protected:
    Plugin(std::string module, std::string init_script);

private:
    // False for a command the plug-in does not have; otherwise answers `reply`, now or later.
    virtual bool handle_impl(std::string_view command, const nlohmann::json& args,
                             ReplyHandle& reply) = 0;

    std::string m_module;
    std::string m_init_script;
};

// The plug-ins of the application, in the order they were added.
class PluginSet {
public:
    void add(std::unique_ptr<Plugin> plugin);

    // `name` is the call's name without "plugin:", e.g. "dialog|save".
    void handle(std::string_view name, const nlohmann::json& args, ReplyHandle reply) const;

    // The plug-ins' page scripts, in the order the plug-ins were added.
    std::vector<std::string> init_scripts() const;

private:
    std::vector<std::unique_ptr<Plugin>> m_plugins;
};

// The text of a string argument, or the argument error in the program's wording.
Result<std::string> string_argument(const nlohmann::json& args, std::string_view key,
                                    std::string_view command);

// The OS error text of errno `code`: "No such file or directory (os error 2)".
std::string os_error_text(int code);

} // namespace vurna::shell
