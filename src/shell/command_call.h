#pragma once

#include <functional>
#include <nlohmann/json.hpp>
#include <string>

namespace vurna::shell {

// How one call is answered: `ok` with the result's JSON text, or not `ok` with the error text.
using ReplySink = std::function<void(bool ok, std::string body)>;

// The answering end of one call. It answers at most once; a handle that is destroyed
// unanswered (a task that was dropped) answers nothing, like a call left hanging when the
// program closes.
class ReplyHandle {
public:
    ReplyHandle() = default;
    explicit ReplyHandle(ReplySink sink) : m_sink(std::move(sink)) {}
    ReplyHandle(ReplyHandle&&) noexcept = default;
    ReplyHandle& operator=(ReplyHandle&&) noexcept = default;
    ReplyHandle(const ReplyHandle&) = delete;
    ReplyHandle& operator=(const ReplyHandle&) = delete;

    void resolve(std::string json) { answer(true, std::move(json)); }
    void reject(std::string error_text) { answer(false, std::move(error_text)); }
    bool answered() const { return !m_sink; }

private:
    void answer(bool ok, std::string body) {
        if (!m_sink)
            return;
        auto sink = std::move(m_sink);
        m_sink = nullptr;
        sink(ok, std::move(body));
    }

    ReplySink m_sink;
};

// One call of a command as the native side receives it.
struct CommandCall {
    std::string name;
    nlohmann::json arguments = nlohmann::json::object();
    ReplyHandle reply;
};

} // namespace vurna::shell
