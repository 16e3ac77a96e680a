#pragma once

#include "commands/call_arguments.h"
#include "db/connection.h"
#include "db/database_pool.h"
#include "records/row_writer.h"
#include "result.h"
#include "shell/command_call.h"
#include "shell/managed_state.h"

#include "json/reply.h"
#include <exception>
#include <functional>
#include <string>

namespace vurna::commands {

// The shape shared by the record commands: take the pool, read the arguments, run one fixed
// statement with one fetch mode, answer once.

// The JSON text of a reply, or the SQL layer's error.
using ReplyJson = Result<std::string, db::DbError>;

// One fixed statement together with its fetch mode: run on a lent connection, it gives the
// reply.
using Statement = std::function<ReplyJson(db::Connection&)>;

// A record command: reads its arguments in its own order and makes its statement, or gives
// the first argument error. It runs no SQL itself.
using RecordCommand = Result<Statement> (*)(const CallArguments&);

// Runs `work`, which answers `reply` or hands it on. This is the one boundary every call
// crosses: anything thrown becomes an error reply, unless the call was answered or handed on.
template <class Work>
void guard_call(shell::ReplyHandle& reply, Work&& work) noexcept {
    try {
        work();
    } catch (const std::exception& error) {
        reply.reject(std::string("internal error: ") + error.what());
    } catch (...) {
        reply.reject("internal error");
    }
}

// Answers `reply` with what `work` gives (a JSON text, or an error text), inside guard_call.
template <class Work>
void answer_call(shell::ReplyHandle& reply, Work&& work) noexcept {
    guard_call(reply, [&] {
        Result<std::string> outcome = work();
        if (outcome)
            reply.resolve(std::move(outcome).value());
        else
            reply.reject(std::move(outcome).error());
    });
}

// Runs one record command for one call: reads its arguments on the calling thread, then runs
// its statement and answers the call on the thread of the connection that the pool lends.
void run_record_command(shell::CommandCall call, const shell::ManagedState& state,
                        RecordCommand command) noexcept;

// A statement that runs `fetch(connection, query)` and writes what it gives with `write`.
template <class Fetch, class Write>
Statement make_statement(db::Query query, Fetch fetch, Write write) {
    return [query = std::move(query), fetch, write](db::Connection& connection) -> ReplyJson {
        auto result = fetch(connection, query);
        if (!result)
            return Failure{std::move(result).error()};
        return write(result.value());
    };
}

// The fetch modes.

// Every row, in the order the statement yields them, each written by `write_row` as soon as
// it is read; the reply is their JSON array. The first row that cannot be read fails the
// statement, and nothing of the list is sent.
Statement all_rows(db::Query query, records::RowWriter write_row);
// The first row, if any, written by `write_row`; otherwise null.
Statement optional_row(db::Query query, records::RowWriter write_row);

// One integer: the first column of the first row.
Statement one_integer(db::Query query);
// One integer, answered as true when it is greater than zero.
Statement one_flag(db::Query query);
// Executes; the reply is the new row's id.
Statement new_row_id(db::Query query);
// Executes; the reply is null, whether or not a row changed.
Statement no_result(db::Query query);

} // namespace vurna::commands
