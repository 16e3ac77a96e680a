/*
 * Tests the command router: which names it dispatches, that each dispatched call is answered
 * exactly once, and on which thread. It also checks behaviour under concurrent load, with
 * arguments that are not objects, and with no pool registered. Most tests go through the fixture's
 * `call`, which reports whether a call was dispatched, how many answers it got, and the reply's ok
 * flag and body. Others call `dispatch_command` directly with a ReplyHandle, so the answering
 * thread and the moment of answering can be observed. Record commands answer asynchronously, so
 * those tests wait on promises or futures with generous limits.
 */
#include "command_fixture.h"
#include "router.h"

#include <future>
#include <set>
#include <thread>
#include <vector>

namespace vurna::commands::testing {
namespace {

using nlohmann::json;

using RouterTest = CommandTest;

// The full command table; the size assertion below fails if a name is added here without the
// expected total changing with it.
const std::vector<std::string> ALL_COMMANDS = {
    "get_pacientes",       "get_paciente",         "create_paciente",
    "update_paciente",     "get_patient_count",    "get_antecedentes",
    "upsert_antecedentes", "get_medico_perfil",    "upsert_medico_perfil",
    "has_medico_perfil",   "get_consultas",        "create_consulta",
    "get_recetas",         "get_recetas_consulta", "create_receta",
    "get_certificados",    "create_certificado",   "get_citas",
    "get_citas_hoy",       "create_cita",          "update_cita",
    "update_cita_estado",  "get_db_path",          "backup_db",
};

TEST_F(RouterTest, KnowsTheTwentyFourCommandsAndAnswersEachCallOnce) {
    ASSERT_EQ(ALL_COMMANDS.size(), 24u);
    for (const auto& name : ALL_COMMANDS) {
        // Without arguments some commands answer an argument error; all of them answer.
        const Reply reply = call(name);
        // Dispatched, and answered exactly once, even when the answer is an error about missing
        // arguments.
        EXPECT_TRUE(reply.dispatched) << name;
        EXPECT_EQ(reply.answers, 1) << name;
    }
}

TEST_F(RouterTest, NamesMatchWholeAndByteForByte) {
    // Near-misses of real names, each of which must be refused with no answer. This shows matching
    // compares the whole string byte for byte, including an embedded NUL that a C-string
    // comparison would stop at.
    for (const std::string& name : std::vector<std::string>{
             "Get_pacientes",                  // one letter in another case
             "get_pacientes ",                 // a trailing blank
             " get_pacientes",                 // a leading blank
             "get_paciente_",                  // a longer name
             "get_pacient",                    // a prefix
             "",                               //
             std::string("get_db_path\0", 12), // a trailing NUL byte
             "plugin:dialog|save",             // plug-in calls never reach the router
         }) {
        const Reply reply = call(name);
        // Not dispatched means no answer at all, not an error reply.
        EXPECT_FALSE(reply.dispatched) << '"' << name << '"';
        EXPECT_EQ(reply.answers, 0) << '"' << name << '"';
    }
}

TEST_F(RouterTest, FileCommandsAnswerBeforeTheRouterReturnsOnTheCallingThread) {
    // These two commands are answered synchronously: the callback has run once, on this thread,
    // before `dispatch_command` returns.
    for (const std::string name : {"get_db_path", "backup_db"}) {
        std::thread::id answered_on;
        int answers = 0;
        shell::ReplyHandle reply([&](bool, std::string) {
            answered_on = std::this_thread::get_id();
            ++answers;
        });
        ASSERT_TRUE(
            dispatch_command(shell::CommandCall{name, json::object(), std::move(reply)}, state()));
        EXPECT_EQ(answers, 1) << name;
        EXPECT_EQ(answered_on, std::this_thread::get_id()) << name;
    }
}

// Record commands answer on another thread, so the test waits on a promise with a 30-second limit
// instead of checking right after dispatch.
TEST_F(RouterTest, RecordCommandsRunAsTasksOnTheRunTime) {
    std::promise<std::thread::id> answered_on;
    auto future = answered_on.get_future();
    shell::ReplyHandle reply(
        [&](bool, std::string) { answered_on.set_value(std::this_thread::get_id()); });
    ASSERT_TRUE(dispatch_command(
        shell::CommandCall{"get_patient_count", json::object(), std::move(reply)}, state()));
    ASSERT_EQ(future.wait_for(std::chrono::seconds(30)), std::future_status::ready);
    // The answering thread must differ from the one that dispatched.
    EXPECT_NE(future.get(), std::this_thread::get_id());
}

// Two concurrent creations on an empty table must get distinct ids; a successful creation's body
// is the bare id, so the set must be exactly {"1", "2"}.
TEST_F(RouterTest, TwoCreationsInQuickSuccessionGetTheirOwnIds) {
    std::vector<std::future<Reply>> replies;
    for (int i = 0; i < 2; ++i)
        replies.push_back(std::async(std::launch::async, [this, i] {
            return call("create_paciente",
                        {{"data", {{"nombre", "N" + std::to_string(i)}, {"apellido", "A"}}}});
        }));
    std::set<std::string> ids;
    for (auto& reply : replies) {
        const Reply got = reply.get();
        EXPECT_TRUE(got.ok) << got.body;
        ids.insert(got.body);
    }
    EXPECT_EQ(ids, (std::set<std::string>{"1", "2"}));
}

TEST_F(RouterTest, MoreCallsThanConnectionsAreAllAnswered) {
    const std::int64_t patient = create_patient("Ana", "Pérez");
    // Six and more calls at once share the pool's five connections; the rest wait their turn.
    std::vector<std::future<Reply>> replies;
    // Twelve concurrent callers: the even ones create a cita, the odd ones list the day's citas.
    for (int i = 0; i < 12; ++i)
        replies.push_back(std::async(std::launch::async, [this, i, patient] {
            if (i % 2 == 0)
                return call(
                    "create_cita",
                    {{"data", {{"paciente_id", patient}, {"fecha_hora", "2026-04-06T09:00:00"}}}});
            return call("get_citas", {{"fechaInicio", "2026-04-06"}, {"fechaFin", "2026-04-07"}});
        }));
    for (auto& reply : replies) {
        const Reply got = reply.get();
        EXPECT_TRUE(got.ok) << got.body;
        EXPECT_EQ(got.answers, 1);
    }
    // One cita is created per even i, so exactly six fall within the window.
    EXPECT_EQ(ok("get_citas", {{"fechaInicio", "2026-04-06"}, {"fechaFin", "2026-04-07"}}).size(),
              6u);
}

// Arguments that are valid JSON but no object hold no key: the required ones are reported
// missing, and a command that needs none answers as with an empty object.
TEST_F(RouterTest, ArgumentsThatAreNoObjectCarryNoKeys) {
    // Builds the message a command gives when a required key is absent; the same format is used
    // for every command.
    const auto missing = [](const std::string& command, const std::string& key) {
        return "invalid args `" + key + "` for command `" + command + "`: command " + command +
               " missing required key " + key;
    };
    // `get_db_path` answers the JSON-encoded string of root()/vurna/vurna.db.
    const std::string db_path = json((root() / "vurna" / "vurna.db").string()).dump();
    struct Expected {
        std::string command;
        bool ok;
        std::string body;
    };
    const std::vector<Expected> expected = {
        {"get_db_path", true, db_path},
        {"get_patient_count", true, "0"},
        {"get_pacientes", true, "[]"}, // `search` is optional
        {"has_medico_perfil", true, "false"},
        {"get_paciente", false, missing("get_paciente", "id")},
        {"get_citas", false, missing("get_citas", "fechaInicio")}, // the first in reading order
        {"create_paciente", false, missing("create_paciente", "data")},
        {"update_cita_estado", false, missing("update_cita_estado", "id")},
        {"backup_db", false, missing("backup_db", "destino")},
    };
    // An array, a number, a string and null must each behave like an object with no keys.
    for (const json& arguments : {json::array({1}), json(3), json("x"), json(nullptr)}) {
        for (const auto& [command, ok, body] : expected) {
            const Reply reply = call(command, arguments);
            EXPECT_EQ(reply.ok, ok) << command << " " << arguments.dump();
            EXPECT_EQ(reply.body, body) << command << " " << arguments.dump();
        }
    }
}

// A call that reaches a command before any pool was registered must still be answered once,
// with an error, instead of being lost or ending the program.
TEST(RouterBoundary, AnythingThrownBecomesOneErrorReply) {
    // A default ManagedState has no pool registered; the command still answers once, with ok false
    // and the error text, instead of throwing past the router.
    const shell::ManagedState empty;
    std::promise<std::pair<bool, std::string>> answer;
    auto future = answer.get_future();
    shell::ReplyHandle reply([&](bool ok, std::string body) { answer.set_value({ok, body}); });
    ASSERT_TRUE(dispatch_command(
        shell::CommandCall{"get_patient_count", json::object(), std::move(reply)}, empty));
    ASSERT_EQ(future.wait_for(std::chrono::seconds(30)), std::future_status::ready);
    const auto [ok, body] = future.get();
    EXPECT_FALSE(ok);
    EXPECT_EQ(body,
              "internal error: the database pool was asked for before start-up registered it");
}

} // namespace
} // namespace vurna::commands::testing
