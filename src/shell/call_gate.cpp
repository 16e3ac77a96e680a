#include "shell/call_gate.h"

#include "result.h"
#include "shell/grants.h"

#include <algorithm>
#include <exception>
#include <iostream>
#include <memory>

namespace vurna::shell {

namespace {

using nlohmann::json;

constexpr std::string_view PLUGIN_PREFIX = "plugin:";

// Builds the arguments value like the library's own DOM parser, but refuses nesting past
// MAX_BODY_DEPTH, so a hostile body cannot exhaust memory or the stack of later readers.
class DepthLimitedBuilder : public nlohmann::json_sax<json> {
public:
    DepthLimitedBuilder(json& result, std::size_t body_size)
        : m_dom(result, false), m_body_size(body_size) {}

    bool null() override { return m_dom.null(); }
    bool boolean(bool value) override { return m_dom.boolean(value); }
    bool number_integer(number_integer_t value) override { return m_dom.number_integer(value); }
    bool number_unsigned(number_unsigned_t value) override { return m_dom.number_unsigned(value); }
    bool number_float(number_float_t value, const string_t& text) override {
        return m_dom.number_float(value, text);
    }
    bool string(string_t& value) override { return m_dom.string(value); }
    bool binary(binary_t& value) override { return m_dom.binary(value); }
    bool start_object(std::size_t elements) override {
        return enter() && m_dom.start_object(elements);
    }
    bool key(string_t& value) override { return m_dom.key(value); }
    bool end_object() override {
        --m_depth;
        return m_dom.end_object();
    }
    bool start_array(std::size_t elements) override {
        return enter() && m_dom.start_array(elements);
    }
    bool end_array() override {
        --m_depth;
        return m_dom.end_array();
    }
    // The library's message names its own internals (exception ids, parser states); the page
    // is told what was wrong in words of ours, with the 1-based byte where it was found.
    bool parse_error(std::size_t position, const std::string& last_token,
                     const nlohmann::detail::exception& error) override {
        constexpr int NUMBER_OVERFLOW = 406;
        if (error.id == NUMBER_OVERFLOW)
            m_error = "number out of range at byte " +
                      std::to_string(position + 1 - std::min(position, last_token.size()));
        else if (position > m_body_size)
            m_error = "JSON text ends too soon";
        else
            m_error = "not valid JSON at byte " + std::to_string(position);
        return m_dom.parse_error(position, last_token, error);
    }

    const std::string& error() const { return m_error; }

private:
    bool enter() {
        if (++m_depth > CallGate::MAX_BODY_DEPTH) {
            m_error = "nesting deeper than " + std::to_string(CallGate::MAX_BODY_DEPTH) + " levels";
            return false;
        }
        return true;
    }

    nlohmann::detail::json_sax_dom_parser<json> m_dom;
    std::size_t m_body_size;
    std::size_t m_depth = 0;
    std::string m_error;
};

Result<json> parse_arguments(std::string_view body) {
    if (body.empty())
        return json::object();
    json arguments;
    DepthLimitedBuilder builder(arguments, body.size());
    if (!json::sax_parse(body, &builder))
        return fail("invalid call arguments: " + builder.error());
    // JSON that is no object carries no arguments: each command answers for the keys it
    // requires, and one that requires none answers as usual.
    if (!arguments.is_object())
        return json::object();
    return arguments;
}

} // namespace

CallGate::CallGate(InvokeKey key, Router router, PluginHandler plugins)
    : m_key(std::move(key)), m_router(std::move(router)), m_plugins(std::move(plugins)) {
}

GateOutcome CallGate::receive(std::string name, std::optional<std::string_view> key,
                              std::string_view body, ReplyHandle reply) const {
    if (!key) {
        reply.reject("missing invoke key");
        return GateOutcome::Received;
    }
    if (!m_key.matches(*key)) {
        // The name is quoted as JSON, so a name sent to forge lines of output cannot.
        std::cerr << "vurna: dropped a call of "
                  << json(name).dump(-1, ' ', false, json::error_handler_t::replace)
                  << " that carried a wrong invoke key\n";
        return GateOutcome::Dropped;
    }
    // The router and the plug-ins take the call whole; the gate keeps a way to answer it when
    // the router does not know the name, or when something throws before the call was answered.
    auto unanswered = std::make_shared<ReplyHandle>(std::move(reply));
    auto forward = [unanswered] {
        return ReplyHandle([unanswered](bool ok, std::string text) {
            if (ok)
                unanswered->resolve(std::move(text));
            else
                unanswered->reject(std::move(text));
        });
    };
    try {
        auto arguments = parse_arguments(body);
        if (!arguments) {
            unanswered->reject(arguments.error());
        } else if (name.starts_with(PLUGIN_PREFIX)) {
            if (is_granted(name))
                m_plugins(std::string_view(name).substr(PLUGIN_PREFIX.size()), arguments.value(),
                          forward());
            else
                unanswered->reject("Command " + name + " not allowed by ACL");
        } else {
            std::string not_found = "Command " + name + " not found";
            if (!m_router(CommandCall{std::move(name), std::move(arguments).value(), forward()}))
                unanswered->reject(std::move(not_found));
        }
    } catch (const std::exception& error) {
        unanswered->reject(std::string("internal error: ") + error.what());
    }
    return GateOutcome::Received;
}

} // namespace vurna::shell
