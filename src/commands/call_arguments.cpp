/*
 * Implements the argument readers. Each typed read goes through `required`, which finds the key
 * and turns a missing key or a reader failure into the page's error text, naming both the key and
 * the command.
 */
#include "commands/call_arguments.h"

#include "json/value_readers.h"
#include <nlohmann/json.hpp>

namespace vurna::commands {

Result<std::int64_t> CallArguments::integer(std::string_view key) const {
    return required(key, json::read_i64);
}

Result<std::string> CallArguments::text(std::string_view key) const {
    return required(key, json::read_string);
}

Result<std::optional<std::string>> CallArguments::optional_text(std::string_view key) const {
    const nlohmann::json* value = find(key);
    // An absent key reads as null rather than as an error, unlike `integer` and `text`.
    if (value == nullptr)
        return std::optional<std::string>();
    auto result = json::read_optional_string(*value);
    if (!result)
        return fail(argument_error(key, result.error()));
    return result;
}

const nlohmann::json* CallArguments::find(std::string_view key) const {
    if (!m_arguments.is_object())
        return nullptr;
    const auto entry = m_arguments.find(key);
    return entry == m_arguments.end() ? nullptr : &*entry;
}

std::string CallArguments::argument_error(std::string_view key, std::string_view reason) const {
    std::string text = "invalid args `";
    text.append(key).append("` for command `").append(m_command).append("`: ").append(reason);
    return text;
}

// For command get_citas and key fechaFin the reason reads "command get_citas missing required key
// fechaFin", wrapped by `argument_error`.
std::string CallArguments::missing_key(std::string_view key) const {
    std::string reason = "command ";
    reason.append(m_command).append(" missing required key ").append(key);
    return argument_error(key, reason);
}

} // namespace vurna::commands
