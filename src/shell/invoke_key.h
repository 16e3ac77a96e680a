#pragma once

#include <string>
#include <string_view>

namespace vurna::shell {

// The per-run secret that the page sends with every call: 128 random bits from the operating
// system, new at every start, written as 32 lower-case hexadecimal digits. Never log it.
class InvokeKey {
public:
    // Throws std::system_error when the operating system gives no random bytes.
    static InvokeKey generate();

    // The key as the page carries it, for the bridge script only.
    const std::string& text() const { return m_text; }

    // Compares in time that does not depend on where a wrong key first differs.
    bool matches(std::string_view candidate) const;

private:
    explicit InvokeKey(std::string text) : m_text(std::move(text)) {}

    std::string m_text;
};

} // namespace vurna::shell
