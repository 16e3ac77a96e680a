/*
 * Tests PageServer, which serves the fixture web assets for ordinary requests and turns POSTs
 * under the ipc path into command calls through a CallGate. The gate holds a generated invoke key,
 * a router callback and a plug-in callback; the server checks the origin and the key before
 * anything is routed. A success body is sent as JSON with status 200, and an error text is sent as
 * a JSON string with status 400. m_routed records each name the router sees, so a test can prove a
 * refused request never reached it.
 */
#include "shell/page_server.h"

#include <gtest/gtest.h>
#include <optional>
#include <vector>

namespace vurna::shell {
WebAssetTable fixture_web_assets();
} // namespace vurna::shell

namespace {

using namespace vurna::shell;

// A page server over the fixture page whose router answers "echo" with its arguments and
// knows no other command.
class PageServerTest : public ::testing::Test {
protected:
    // Members are built in declaration order, so m_routed exists before the gate's router can use
    // it, and m_gate before m_server is given it.
    PageServerTest()
        : m_gate(
              InvokeKey::generate(),
              [this](CommandCall call) {
                  // The name is recorded before the router decides, so unknown commands also
                  // appear in m_routed.
                  m_routed.push_back(call.name);
                  // Returning false tells the gate the command is unknown; the gate then answers
                  // "Command ... not found", as the get_nada case shows.
                  if (call.name != "echo" && call.name != "fails")
                      return false;
                  if (call.name == "fails")
                      call.reply.reject("no \"such\" row");
                  else
                      call.reply.resolve(call.arguments.dump());
                  return true;
              },
              [](std::string_view, const nlohmann::json&, ReplyHandle reply) {
                  // The ACL case expects its own refusal text, not this one.
                  reply.reject("no plug-ins here");
              }),
          m_server(fixture_web_assets(), "vurna://localhost", m_gate) {}

    struct Outcome {
        RequestFate fate;
        std::optional<WebFileResponse> response;
    };

    Outcome send(PageRequest request) {
        // Stays empty when the server drops the request without invoking the callback.
        std::optional<WebFileResponse> response;
        const RequestFate fate =
            m_server.handle(request, [&response](WebFileResponse r) { response = std::move(r); });
        return {fate, std::move(response)};
    }

    // A call carries the gate's own key and no Origin header by default; each test changes one
    // field to exercise one rule.
    PageRequest call(std::string_view uri, std::string_view body = "{}") {
        return {.method = "POST",
                .uri = uri,
                .origin_header = std::nullopt,
                .invoke_key = std::string_view(m_gate.key().text()),
                .body = body};
    }

    std::vector<std::string> m_routed;
    CallGate m_gate;
    PageServer m_server;
};

TEST_F(PageServerTest, ServesPageFilesForEveryOtherRequest) {
    auto page = send({.method = "GET", .uri = "vurna://localhost/agenda"});
    ASSERT_TRUE(page.response);
    EXPECT_EQ(page.response->status, 200);
    EXPECT_EQ(page.response->content_type, "text/html");
    // A GET of a call's path is a page file, never a call.
    auto get_ipc = send({.method = "GET", .uri = "vurna://localhost/ipc/echo"});
    EXPECT_EQ(get_ipc.response->content_type, "text/html");
    EXPECT_TRUE(m_routed.empty());
}

TEST_F(PageServerTest, AnswersCallsThroughTheGate) {
    auto echoed = send(call("vurna://localhost/ipc/echo", R"({"a":[1,"x"]})"));
    ASSERT_TRUE(echoed.response);
    EXPECT_EQ(echoed.response->status, 200);
    EXPECT_EQ(echoed.response->content_type, "application/json");
    EXPECT_EQ(echoed.response->body, R"({"a":[1,"x"]})");

    // An error text travels as a JSON string.
    auto failed = send(call("vurna://localhost/ipc/fails"));
    EXPECT_EQ(failed.response->status, 400);
    EXPECT_EQ(failed.response->body, R"("no \"such\" row")");

    // The name is percent-decoded before routing: %5F becomes the underscore, so the router sees
    // get_nada.
    auto unknown = send(call("vurna://localhost/ipc/get%5Fnada"));
    EXPECT_EQ(unknown.response->body, R"("Command get_nada not found")");
    EXPECT_EQ(m_routed, (std::vector<std::string>{"echo", "fails", "get_nada"}));
}

TEST_F(PageServerTest, DecodesPlugInNames) {
    // %3A and %7C decode to the colon and the bar, giving the plug-in name plugin:dialog|message.
    auto refused = send(call("vurna://localhost/ipc/plugin%3Adialog%7Cmessage"));
    EXPECT_EQ(refused.response->body, R"("Command plugin:dialog|message not allowed by ACL")");
}

// A missing key is answered with status 400, but a wrong key is dropped with no response at all,
// and neither request reaches the router.
TEST_F(PageServerTest, KeyRules) {
    PageRequest without_key = call("vurna://localhost/ipc/echo");
    without_key.invoke_key = std::nullopt;
    auto refused = send(without_key);
    EXPECT_EQ(refused.fate, RequestFate::Answered);
    EXPECT_EQ(refused.response->status, 400);
    EXPECT_EQ(refused.response->body, R"("missing invoke key")");

    PageRequest wrong_key = call("vurna://localhost/ipc/echo");
    wrong_key.invoke_key = "0123456789abcdef0123456789abcdef";
    auto dropped = send(wrong_key);
    EXPECT_EQ(dropped.fate, RequestFate::Dropped);
    EXPECT_FALSE(dropped.response);
    EXPECT_TRUE(m_routed.empty());
}

TEST_F(PageServerTest, RefusesCallsFromAnotherOrigin) {
    // A foreign host, the opaque "null" origin and a host that merely extends the own one are all
    // refused with status 403.
    for (const char* origin : {"http://evil.example", "null", "vurna://localhost.evil"}) {
        PageRequest foreign = call("vurna://localhost/ipc/echo");
        foreign.origin_header = origin;
        auto refused = send(foreign);
        ASSERT_TRUE(refused.response) << origin;
        EXPECT_EQ(refused.response->status, 403) << origin;
    }
    EXPECT_TRUE(m_routed.empty());

    PageRequest own = call("vurna://localhost/ipc/echo");
    own.origin_header = "vurna://localhost";
    EXPECT_EQ(send(own).response->status, 200);
}

} // namespace
