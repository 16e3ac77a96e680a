/*
 * Runs a record command in two stages. First, on the calling thread, the arguments are read and
 * the statement is built. Then the pool lends a connection, and the statement runs in the lend
 * callback, which answers the call. The fetch-mode builders wrap a query into a Statement that
 * writes its JSON reply.
 */
#include "commands/command_frame.h"

#include "json/json_writer.h"

namespace vurna::commands {

void run_record_command(shell::CommandCall call, const shell::ManagedState& state,
                        RecordCommand command) noexcept {
    // Everything inside is guarded, including reading the pool and building the statement, so a
    // throw becomes an error reply.
    guard_call(call.reply, [&] {
        const db::DatabasePool& pool = state.pool();
        auto statement = command(CallArguments(call.name, call.arguments));
        if (!statement) {
            call.reply.reject(std::move(statement).error());
            return;
        }
        // The reply handle and the statement are moved into the callback, so after `lend` the call
        // is answered only from there.
        pool.lend([reply = std::move(call.reply), statement = std::move(statement).value()](
                      Result<db::Lease, db::DbError> lease) mutable {
            answer_call(reply, [&]() -> Result<std::string> {
                if (!lease)
                    return fail(lease.error().display());
                auto json = statement(lease.value().connection());
                // The connection is given back as soon as the statement returns, before its result
                // is checked, so a failed statement also returns its lease.
                lease.value().give_back();
                if (!json)
                    return fail(json.error().display());
                return std::move(json).value();
            });
        });
    });
}

namespace {

Result<std::int64_t, db::DbError> fetch_scalar(db::Connection& connection, const db::Query& query) {
    return db::fetch_one_scalar(connection, query);
}

Result<db::ExecuteOutcome, db::DbError> execute(db::Connection& connection,
                                                const db::Query& query) {
    return db::execute_statement(connection, query);
}

} // namespace

Statement all_rows(db::Query query, records::RowWriter write_row) {
    return [query = std::move(query), write_row](db::Connection& connection) -> ReplyJson {
        std::string out = json::reply_buffer();
        out.push_back('[');
        bool first = true;
        auto done = db::fetch_all_rows(connection, query, [&](const db::Row& row) {
            // A comma goes before every row but the first: rows a, b, c give [a,b,c], and zero
            // rows give [].
            if (!first)
                out.push_back(',');
            first = false;
            return write_row(out, row);
        });
        if (!done)
            return Failure{std::move(done).error()};
        out.push_back(']');
        return out;
    };
}

Statement optional_row(db::Query query, records::RowWriter write_row) {
    return [query = std::move(query), write_row](db::Connection& connection) -> ReplyJson {
        std::string out = json::reply_buffer();
        auto found = db::fetch_optional_row(
            connection, query, [&](const db::Row& row) { return write_row(out, row); });
        if (!found)
            return Failure{std::move(found).error()};
        // When no row is found, null is appended, so a missing record answers null instead of an
        // empty text.
        if (!found.value())
            json::append_null(out);
        return out;
    };
}

Statement one_integer(db::Query query) {
    return make_statement(std::move(query), fetch_scalar,
                          [](std::int64_t value) { return json::write_reply_json(value); });
}

Statement one_flag(db::Query query) {
    // A count of 3 answers true; a count of 0, or any negative value, answers false.
    return make_statement(std::move(query), fetch_scalar,
                          [](std::int64_t count) { return json::write_reply_json(count > 0); });
}

Statement new_row_id(db::Query query) {
    return make_statement(std::move(query), execute, [](const db::ExecuteOutcome& outcome) {
        return json::write_reply_json(outcome.last_insert_id);
    });
}

Statement no_result(db::Query query) {
    return make_statement(std::move(query), execute, [](const db::ExecuteOutcome&) {
        return json::write_reply_json(nullptr);
    });
}

} // namespace vurna::commands
