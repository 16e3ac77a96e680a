// Hostile calls at the gate that both hosts share, including what HTTP cannot carry to the test
// host (a 10,000-character name): each is answered with its error and reaches no command.

#include "shell/call_gate.h"

#include "json/utf8.h"
#include <cctype>
#include <gtest/gtest.h>
#include <string>

namespace {

using vurna::shell::CallGate;
using vurna::shell::CommandCall;
using vurna::shell::GateOutcome;
using vurna::shell::InvokeKey;
using vurna::shell::ReplyHandle;

// answered stays false when the gate hands the call on without any reply, which separates a call
// the router kept from one the gate refused.
struct Answer {
    bool answered = false;
    bool ok = false;
    std::string body;
};

class GateHostileTest : public ::testing::Test {
protected:
    // The router counts every call it sees and never replies. It returns true only for
    // "get_patient_count", so any other name gets the gate's "not found" answer. The plugin
    // callback counts its calls and replies "null".
    GateHostileTest()
        : m_gate(
              InvokeKey::generate(),
              [this](CommandCall call) {
                  ++m_routed;
                  return call.name == "get_patient_count";
              },
              [this](std::string_view, const nlohmann::json&, ReplyHandle reply) {
                  ++m_plugin_calls;
                  reply.resolve("null");
              }) {}

    // It sends the gate's own key, so every call should be Received. The reply writes into the
    // local answer, so answered is true only if the reply came back before receive returned.
    Answer receive(std::string name, std::string_view body) {
        Answer answer;
        const GateOutcome outcome =
            m_gate.receive(std::move(name), m_gate.key().text(), body,
                           ReplyHandle([&answer](bool ok, std::string text) {
                               answer = {true, ok, std::move(text)};
                           }));
        EXPECT_EQ(outcome, GateOutcome::Received);
        return answer;
    }

    CallGate m_gate;
    int m_routed = 0;
    int m_plugin_calls = 0;
};

TEST_F(GateHostileTest, DeepNestingIsRefusedWithoutExhaustingTheStack) {
    // A hundred thousand levels of arrays, and of objects, would overrun the stack of a recursive
    // parser. Each must instead get the nesting error.
    const std::string arrays =
        "{\"data\":" + std::string(100'000, '[') + std::string(100'000, ']') + "}";
    std::string objects;
    for (int i = 0; i < 100'000; ++i)
        objects += "{\"a\":";
    objects += "1" + std::string(100'000, '}');
    for (const std::string& body : {arrays, objects}) {
        const Answer answer = receive("create_paciente", body);
        EXPECT_TRUE(answer.answered);
        EXPECT_FALSE(answer.ok);
        EXPECT_EQ(answer.body.rfind("invalid call arguments: ", 0), 0u) << answer.body;
        EXPECT_NE(answer.body.find("nesting deeper than 128 levels"), std::string::npos);
    }
    // The deepest accepted body still passes.
    const std::string deepest = std::string(127, '[') + std::string(127, ']');
    const Answer accepted = receive("get_patient_count", "{\"a\":" + deepest + "}");
    EXPECT_FALSE(accepted.answered); // handed to the router, which keeps the call
    // m_routed is 1, so this call was routed and none of the refused bodies reached the router.
    EXPECT_EQ(m_routed, 1);
}

TEST_F(GateHostileTest, HostileNamesAreAnsweredWithTheNameAsSent) {
    const std::string long_name(10'000, 'g');
    // The trailing NUL makes this name differ from "get_patient_count". The error must carry the
    // NUL back inside the name.
    const std::string with_nul("get_patient_count\0", 18);
    for (const std::string& name : {long_name, with_nul, std::string("a/../b"), std::string()}) {
        const Answer answer = receive(name, "{}");
        EXPECT_FALSE(answer.ok);
        EXPECT_EQ(answer.body, "Command " + name + " not found");
    }
    const std::string long_plugin = "plugin:" + long_name;
    // The "plugin:" prefix is checked against the grants before the plugin callback, so an
    // ungranted name never reaches it.
    EXPECT_EQ(receive(long_plugin, "{}").body, "Command " + long_plugin + " not allowed by ACL");
    EXPECT_EQ(m_plugin_calls, 0);
}

TEST_F(GateHostileTest, BodiesThatAreNoJsonAreRefusedBeforeAnyCommand) {
    for (const char* body : {"NaN", "{\"id\":Infinity}", "{\"id\":1} 2", "{\"a\":\"\xff\"}",
                             "{\"id\":1e400}", "{\"id\":", "\"\\ud800\""}) {
        SCOPED_TRACE(body);
        const Answer answer = receive("get_paciente", body);
        EXPECT_FALSE(answer.ok);
        EXPECT_EQ(answer.body.rfind("invalid call arguments: ", 0), 0u) << answer.body;
        // Neither the parser's internals nor the bytes it stopped at reach the page.
        EXPECT_EQ(answer.body.find("json.exception"), std::string::npos) << answer.body;
        // The error text must itself be valid UTF-8, so the \xff byte the parser stopped at is not
        // quoted back.
        EXPECT_FALSE(vurna::json::find_utf8_fault(answer.body)) << answer.body;
    }
    EXPECT_EQ(m_routed, 0);
}

TEST_F(GateHostileTest, KeysThatAreAlmostRightAreDropped) {
    const std::string key = m_gate.key().text();
    std::string upper = key;
    for (char& c : upper)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    // Each candidate is one step from the real key: surrounding blanks, an extra digit, a missing
    // first digit, all zeros, upper case, or a trailing NUL.
    const std::string wrong[] = {"",
                                 key + " ",
                                 " " + key,
                                 key + "0",
                                 key.substr(1),
                                 std::string(key.size(), '0'),
                                 upper,
                                 key + std::string(1, '\0')};
    for (const std::string& candidate : wrong) {
        SCOPED_TRACE(candidate);
        bool answered = false;
        const GateOutcome outcome =
            m_gate.receive("get_patient_count", candidate, "{}",
                           ReplyHandle([&answered](bool, std::string) { answered = true; }));
        EXPECT_EQ(outcome, GateOutcome::Dropped);
        // A dropped call gets no reply at all, not even an error.
        EXPECT_FALSE(answered);
    }
    EXPECT_EQ(m_routed, 0);
}

} // namespace
