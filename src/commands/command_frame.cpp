#include "commands/command_frame.h"

namespace vurna::commands {

void run_record_command(shell::CommandCall call, const shell::ManagedState& state,
                        RecordCommand command) noexcept {
    answer_call(call.reply, [&]() -> Result<std::string> {
        const db::DatabasePool& pool = state.pool();
        auto statement = command(CallArguments(call.name, call.arguments));
        if (!statement)
            return Failure{std::move(statement).error()};
        auto reply = statement.value()(pool);
        if (!reply)
            return fail(reply.error().display());
        return std::move(reply).value();
    });
}

namespace {

Result<std::int64_t, db::DbError> fetch_scalar(const db::DatabasePool& pool,
                                               const db::Query& query) {
    return pool.fetch_one_scalar(query);
}

Result<db::ExecuteOutcome, db::DbError> execute(const db::DatabasePool& pool,
                                                const db::Query& query) {
    return pool.execute_statement(query);
}

} // namespace

Statement one_integer(db::Query query) {
    return make_statement(std::move(query), fetch_scalar,
                          [](std::int64_t value) { return json::write_reply_json(value); });
}

Statement one_flag(db::Query query) {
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
