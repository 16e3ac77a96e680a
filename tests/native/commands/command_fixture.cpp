/*
 * Implements the command fixture. SetUp opens the database in a temporary data folder and
 * registers its pool in the managed state. call sends a command through dispatch_command with a
 * reply handle and waits for the answer; ok and error wrap it with expectations, and sql and
 * scalar reach the pool directly.
 */
#include "command_fixture.h"

#include "db/database.h"
#include "router.h"

#include <chrono>
#include <future>
#include <memory>

namespace vurna::commands::testing {

void CommandTest::SetUp() {
    TempDataHome::SetUp();
    // init_db runs only after TempDataHome::SetUp, so it opens its file in the temporary folder.
    auto pool = db::init_db();
    ASSERT_TRUE(pool) << pool.error().debug();
    m_state.register_pool(std::move(pool).value());
}

void CommandTest::TearDown() {
    // Replacing the state first drops this fixture's hold on the pool before the data folder is
    // torn down.
    m_state = shell::ManagedState();
    TempDataHome::TearDown();
}

Reply CommandTest::call(const std::string& name, const nlohmann::json& arguments) {
    struct Shared {
        std::promise<void> answered;
        Reply reply;
    };
    // The handle holds its own share, so an answer that arrives after the wait gives up still
    // writes to memory that is alive.
    auto shared = std::make_shared<Shared>();
    auto done = shared->answered.get_future();
    shell::ReplyHandle handle([shared](bool ok, std::string body) {
        ++shared->reply.answers;
        shared->reply.ok = ok;
        shared->reply.body = std::move(body);
        shared->answered.set_value();
    });
    const bool dispatched =
        dispatch_command(shell::CommandCall{name, arguments, std::move(handle)}, m_state);
    // A call the router did not take is not waited for. An answer is given 60 seconds.
    if (dispatched && done.wait_for(std::chrono::seconds(60)) != std::future_status::ready)
        ADD_FAILURE() << name << " was not answered";
    Reply reply = shared->reply;
    reply.dispatched = dispatched;
    return reply;
}

nlohmann::json CommandTest::ok(const std::string& name, const nlohmann::json& arguments) {
    const Reply reply = call(name, arguments);
    EXPECT_TRUE(reply.ok) << name << " " << arguments.dump() << ": " << reply.body;
    if (!reply.ok)
        return nlohmann::json("failed: " + reply.body);
    return nlohmann::json::parse(reply.body);
}

std::string CommandTest::error(const std::string& name, const nlohmann::json& arguments) {
    const Reply reply = call(name, arguments);
    // Exactly one answer is expected, even from a failing call.
    EXPECT_EQ(reply.answers, 1) << name;
    EXPECT_FALSE(reply.ok) << name << " " << arguments.dump() << " answered " << reply.body;
    return reply.body;
}

void CommandTest::sql(std::string_view script) {
    auto done = pool().execute_script(script);
    ASSERT_TRUE(done) << done.error().display();
}

std::int64_t CommandTest::scalar(std::string_view query) {
    auto value = pool().fetch_one_scalar(db::make_query(query));
    EXPECT_TRUE(value) << value.error().display();
    return value ? value.value() : -1;
}

std::int64_t CommandTest::create_patient(const std::string& nombre, const std::string& apellido,
                                         const nlohmann::json& more) {
    nlohmann::json data = more;
    data["nombre"] = nombre;
    data["apellido"] = apellido;
    const auto id = ok("create_paciente", {{"data", data}});
    // Answers -1 when the create failed, since ok then answers a string.
    return id.is_number_integer() ? id.get<std::int64_t>() : -1;
}

} // namespace vurna::commands::testing
