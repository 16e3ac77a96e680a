/*
 * Tests a CallGate built from a fresh InvokeKey, a router callback and a plugin callback. Each
 * call enters through receive with a name, an optional key, a body and a ReplyHandle, and the
 * fixture's Answers records every reply so a test can check that a call got exactly one. A call
 * with a wrong key is Dropped with a one-line stderr notice and no reply. Every other call shown
 * is Received and is answered with an error text or by the router or plugin callback. Plugin calls
 * reach their callback without the "plugin:" prefix, and a body that is no JSON object arrives as
 * an empty object.
 */
#include "shell/call_gate.h"

#include <gtest/gtest.h>
#include <stdexcept>
#include <vector>

namespace vurna::shell {
namespace {

using nlohmann::json;

// Every answer a call received, in order; a correct gate gives each call at most one.
struct Answers {
    std::vector<std::pair<bool, std::string>> list;

    // Each reply appends one (ok, body) pair. The lambda captures this, so the handle must not
    // outlive the Answers.
    ReplyHandle handle() {
        return ReplyHandle([this](bool ok, std::string body) { list.emplace_back(ok, body); });
    }
    // It uses EXPECT rather than ASSERT so a loop over cases keeps going after a failure, and it
    // returns an empty string instead of reading front() when no answer came.
    std::string only_error() const {
        EXPECT_EQ(list.size(), 1u);
        EXPECT_FALSE(list.empty() || list.front().first);
        return list.empty() ? std::string() : list.front().second;
    }
};

struct PluginCall {
    std::string name;
    json arguments;
};

// A gate whose router knows one command, "known", and answers it with its arguments.
class CallGateTest : public ::testing::Test {
protected:
    // The router returns false for every name but "known", which the tests show answered as
    // "Command <name> not found". For "known" it replies with arguments.dump(), which exposes the
    // parsed arguments: nlohmann's default object sorts keys, so {"b":2,"a":1} comes back as
    // {"a":1,"b":2}.
    CallGateTest()
        : gate(
              InvokeKey::generate(),
              [this](CommandCall call) {
                  routed.push_back(call.name);
                  if (call.name != "known")
                      return false;
                  call.reply.resolve(call.arguments.dump());
                  return true;
              },
              [this](std::string_view name, const json& arguments, ReplyHandle reply) {
                  plugin_calls.push_back({std::string(name), arguments});
                  reply.resolve("\"plugin answered\"");
              }) {}

    GateOutcome send(std::string name, std::string_view body) {
        return gate.receive(std::move(name), gate.key().text(), body, answers.handle());
    }

    std::vector<std::string> routed;
    std::vector<PluginCall> plugin_calls;
    Answers answers;
    // The gate is declared last, so it is built after routed, plugin_calls and answers, which its
    // lambdas reach through this.
    CallGate gate;
};

TEST_F(CallGateTest, RoutesACallWithTheRightKeyAndItsArguments) {
    EXPECT_EQ(send("known", R"({"b":2,"a":1})"), GateOutcome::Received);
    ASSERT_EQ(answers.list.size(), 1u);
    EXPECT_TRUE(answers.list[0].first);
    EXPECT_EQ(answers.list[0].second, R"({"a":1,"b":2})");
}

TEST_F(CallGateTest, AnswersACallWithoutKeyWithAnErrorAndRoutesNothing) {
    EXPECT_EQ(gate.receive("known", std::nullopt, "{}", answers.handle()), GateOutcome::Received);
    EXPECT_EQ(answers.only_error(), "missing invoke key");
    EXPECT_TRUE(routed.empty());
}

TEST_F(CallGateTest, DropsACallWithAWrongKeyAndNamesNoKeyInItsNotice) {
    std::string wrong = gate.key().text();
    // Swapping the first character between 'a' and 'b' gives a key of the right length that
    // differs in one place. The empty key and a key with one extra digit cover two other shapes of
    // mismatch.
    wrong.front() = wrong.front() == 'a' ? 'b' : 'a';
    for (const std::string& key : {wrong, std::string(), gate.key().text() + "0"}) {
        ::testing::internal::CaptureStderr();
        EXPECT_EQ(gate.receive("known", key, "{}", answers.handle()), GateOutcome::Dropped);
        const std::string notice = ::testing::internal::GetCapturedStderr();
        EXPECT_NE(notice.find("wrong invoke key"), std::string::npos) << notice;
        EXPECT_EQ(notice.find(gate.key().text()), std::string::npos) << notice;
        // The empty key is skipped because find("") always matches at position 0.
        if (!key.empty()) {
            EXPECT_EQ(notice.find(key), std::string::npos) << notice;
        }
    }
    EXPECT_TRUE(answers.list.empty());
    EXPECT_TRUE(routed.empty());
}

TEST_F(CallGateTest, NoticeOfADroppedCallIsOneLineWhateverTheName) {
    ::testing::internal::CaptureStderr();
    // The newline in the name must come out escaped as \n, so the name cannot forge a second
    // "vurna:" line in the log.
    gate.receive("x\nvurna: forged line", "wrong", "{}", answers.handle());
    const std::string notice = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(notice, "vurna: dropped a call of \"x\\nvurna: forged line\" that carried a wrong "
                      "invoke key\n");
}

TEST_F(CallGateTest, AnswersAnUnknownNameWithItsExactName) {
    // "plugin" without a colon is no plugin call, so it goes to the router and fails like any
    // other unknown name.
    for (const std::string name : {"Known", "known ", "", "plugin", "unknown|x"}) {
        answers.list.clear();
        EXPECT_EQ(send(name, "{}"), GateOutcome::Received);
        EXPECT_EQ(answers.only_error(), "Command " + name + " not found");
    }
}

TEST_F(CallGateTest, HandsAGrantedPluginCallToThePluginWithoutItsPrefix) {
    send("plugin:dialog|save", R"({"options":{"defaultPath":"x.db"}})");
    ASSERT_EQ(plugin_calls.size(), 1u);
    EXPECT_EQ(plugin_calls[0].name, "dialog|save");
    EXPECT_EQ(plugin_calls[0].arguments["options"]["defaultPath"], "x.db");
    ASSERT_EQ(answers.list.size(), 1u);
    EXPECT_EQ(answers.list[0].second, "\"plugin answered\"");
    EXPECT_TRUE(routed.empty());
}

TEST_F(CallGateTest, RefusesAPluginCallOutsideTheGrants) {
    send("plugin:dialog|message", "{}");
    EXPECT_EQ(answers.only_error(), "Command plugin:dialog|message not allowed by ACL");
    EXPECT_TRUE(plugin_calls.empty());
    EXPECT_TRUE(routed.empty());
}

TEST_F(CallGateTest, ReadsAnEmptyBodyAsNoArguments) {
    send("known", "");
    ASSERT_EQ(answers.list.size(), 1u);
    EXPECT_EQ(answers.list[0].second, "{}");
}

TEST_F(CallGateTest, KeepsTheLastOfTwoEqualKeysAndNumbersApart) {
    // The duplicate "k" keeps its last value, -2. The maximum uint64 stays unsigned, and 5.0 stays
    // a float rather than collapsing to an integer.
    send("known",
         R"({"k":1,"k":-2,"u":18446744073709551615,"r":5.0,"big":123456789012345678901234567890})");
    ASSERT_EQ(answers.list.size(), 1u) << answers.list[0].second;
    const json arguments = json::parse(answers.list[0].second);
    EXPECT_EQ(arguments["k"], -2);
    EXPECT_TRUE(arguments["u"].is_number_unsigned());
    EXPECT_TRUE(arguments["r"].is_number_float());
    // An integer beyond 64 bits is held as a real, as the record readers expect.
    EXPECT_TRUE(arguments["big"].is_number_float());
}

TEST_F(CallGateTest, PassesJsonThatIsNoObjectOnAsNoArguments) {
    for (const std::string body : {"[1]", "[]", "3", "\"x\"", "null", "true", " [ {\"a\":1} ] "}) {
        answers.list.clear();
        send("known", body);
        ASSERT_EQ(answers.list.size(), 1u) << body;
        EXPECT_TRUE(answers.list[0].first) << body;
        EXPECT_EQ(answers.list[0].second, "{}") << body;
    }
    // The plugin callback also receives a non-object body as json::object().
    send("plugin:dialog|save", "[1]");
    ASSERT_EQ(plugin_calls.size(), 1u);
    EXPECT_EQ(plugin_calls[0].arguments, json::object());
}

TEST_F(CallGateTest, RefusesBodiesThatAreNoJsonInItsOwnWords) {
    const std::vector<std::pair<std::string, std::string>> cases{
        // The library would say "[json.exception.out_of_range.406] number overflow parsing".
        {"1e400", "invalid call arguments: number out of range at byte 1"},
        {R"({"id":-1e400})", "invalid call arguments: number out of range at byte 7"},
        {R"({"a":)", "invalid call arguments: JSON text ends too soon"},
        {"{x", "invalid call arguments: not valid JSON at byte 2"},
        {"{} {}", "invalid call arguments: not valid JSON at byte 4"},
        // Bytes that are no UTF-8 are not quoted back.
        {"{\"a\":\"\xff\"}", "invalid call arguments: not valid JSON at byte 7"},
        {"NaN", "invalid call arguments: not valid JSON at byte 1"},
    };
    for (const auto& [body, text] : cases) {
        answers.list.clear();
        send("known", body);
        EXPECT_EQ(answers.only_error(), text) << body;
    }
    EXPECT_TRUE(routed.empty());
}

TEST_F(CallGateTest, AcceptsNestingUpToTheLimitAndRefusesDeeper) {
    const auto nested = [](std::size_t depth) {
        // An object holding arrays: `depth` levels in all.
        return "{\"a\":" + std::string(depth - 1, '[') + std::string(depth - 1, ']') + "}";
    };
    send("known", nested(CallGate::MAX_BODY_DEPTH));
    ASSERT_EQ(answers.list.size(), 1u);
    EXPECT_TRUE(answers.list[0].first);

    // A million levels checks that a body far past the limit is refused with the same message as
    // one level too many.
    for (const std::size_t depth : {CallGate::MAX_BODY_DEPTH + 1, std::size_t{1'000'000}}) {
        answers.list.clear();
        send("known", nested(depth));
        EXPECT_EQ(answers.only_error(), "invalid call arguments: nesting deeper than 128 levels");
    }
}

TEST_F(CallGateTest, TurnsAThrowingRouterIntoOneErrorReply) {
    // The router throws, and the gate turns the exception into "internal error: " followed by its
    // what() text.
    CallGate throwing(
        InvokeKey::generate(), [](CommandCall) -> bool { throw std::runtime_error("boom"); },
        [](std::string_view, const json&, ReplyHandle) {});
    throwing.receive("known", throwing.key().text(), "{}", answers.handle());
    EXPECT_EQ(answers.only_error(), "internal error: boom");
}

} // namespace
} // namespace vurna::shell
