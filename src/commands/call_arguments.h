#pragma once

#include "result.h"

#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace vurna::commands {

// Reads a call's arguments by key, with the argument error texts the page sees:
// "invalid args `{key}` for command `{command}`: {reason}".
class CallArguments {
public:
    // `arguments` must outlive the reader; anything but an object holds no key.
    CallArguments(std::string_view command, const nlohmann::json& arguments)
        : m_command(command), m_arguments(arguments) {}

    // A number written without a decimal point or exponent, in the signed 64-bit range.
    Result<std::int64_t> integer(std::string_view key) const;
    // A string.
    Result<std::string> text(std::string_view key) const;
    // A string or null; an absent key reads as null.
    Result<std::optional<std::string>> optional_text(std::string_view key) const;

    // A record, read by its reader from an object or an array.
    template <class Record>
    Result<Record> record(std::string_view key,
                          Result<Record> (*read)(const nlohmann::json&)) const {
        return required(key, read);
    }

private:
    template <class T>
    Result<T> required(std::string_view key, Result<T> (*read)(const nlohmann::json&)) const {
        const nlohmann::json* value = find(key);
        if (value == nullptr)
            return fail(missing_key(key));
        auto result = read(*value);
        if (!result)
            return fail(argument_error(key, result.error()));
        return result;
    }

    const nlohmann::json* find(std::string_view key) const;
    std::string argument_error(std::string_view key, std::string_view reason) const;
    std::string missing_key(std::string_view key) const;

    std::string_view m_command;
    const nlohmann::json& m_arguments;
};

} // namespace vurna::commands
