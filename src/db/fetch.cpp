/*
 * Runs one bound query on a connection and hands back its rows, a first row, an integer, or change
 * counts. The first four entry points go through run_statement, which takes the cached prepared
 * statement, binds the values by position and holds a StatementReset for the rest of the run. step
 * and step_to_end call sqlite3_step and turn any code other than a row or done into the
 * connection's last error. fetch_one_scalar builds on fetch_optional_row, and execute_statement
 * builds on step_to_end with a visitor that ignores rows. execute_script skips the cache and
 * prepares each statement of a text in turn.
 */
#include "db/fetch.h"

#include "db/connection.h"

#include <memory>
#include <optional>
#include <sqlite3.h>
#include <variant>

namespace vurna::db {

namespace {

// Joins the lambdas into one visitor, so std::visit calls the one whose parameter matches the type
// the variant holds.
template <class... Visitors>
struct Overloaded : Visitors... {
    using Visitors::operator()...;
};
// Lets Overloaded{...} deduce its base classes from the lambdas it is given.
template <class... Visitors>
Overloaded(Visitors...) -> Overloaded<Visitors...>;

// The n-th value goes to placeholder index n, so "?1" used twice takes one value.
Result<void, DbError> bind_parameters(Connection& connection, sqlite3_stmt* statement,
                                      const std::vector<SqlValue>& values) {
    // Placeholders count from 1, so index is raised before each bind: three values go to 1, 2 and
    // 3.
    int index = 0;
    for (const auto& value : values) {
        ++index;
        const int bound = std::visit(
            Overloaded{
                [&](std::monostate) { return sqlite3_bind_null(statement, index); },
                [&](std::int64_t number) { return sqlite3_bind_int64(statement, index, number); },
                [&](double number) { return sqlite3_bind_double(statement, index, number); },
                // The query outlives the run and the bindings are cleared when it ends.
                [&](const std::string& text) {
                    return sqlite3_bind_text64(statement, index, text.data(), text.size(),
                                               SQLITE_STATIC, SQLITE_UTF8);
                },
            },
            value);
        // The first value that fails to bind stops the loop and reports the connection's last
        // error.
        if (bound != SQLITE_OK)
            return Failure{connection.last_error()};
    }
    return {};
}

// Prepares (or reuses) the query's statement, binds its values, hands it to `run` and resets
// it whatever the outcome.
template <class Run>
Result<void, DbError> run_statement(Connection& connection, const Query& query, const Run& run) {
    auto statement = connection.prepare_cached(query.sql());
    // A failed prepare returns before any reset guard exists, since there is no statement to
    // reset.
    if (!statement)
        return Failure{std::move(statement).error()};
    // Made before binding, so a failed bind or a failed run still resets the statement on return.
    StatementReset reset(statement.value());
    if (auto bound = bind_parameters(connection, statement.value(), query.parameters()); !bound)
        return bound;
    return run(statement.value());
}

// One step: true with a row, false when the statement has finished.
Result<bool, DbError> step(Connection& connection, sqlite3_stmt* statement) {
    switch (sqlite3_step(statement)) {
    case SQLITE_ROW:
        return true;
    case SQLITE_DONE:
        return false;
    default:
        return Failure{connection.last_error()};
    }
}

// Steps to the end, giving each row to `on_row`; stops at the first failure.
template <class OnRow>
Result<void, DbError> step_to_end(Connection& connection, sqlite3_stmt* statement,
                                  const OnRow& on_row) {
    // Taken after the first step: a statement that SQLite prepares again on its first
    // step gets new name texts.
    std::optional<ColumnNames> names;
    for (;;) {
        auto has_row = step(connection, statement);
        if (!has_row)
            return Failure{std::move(has_row).error()};
        // SQLITE_DONE: an empty result ends here on its first step, and names are never taken.
        if (!has_row.value())
            return {};
        if (!names)
            names.emplace(statement);
        // Every row shares the one ColumnNames, so name lookups read the stored span. A failure
        // from on_row stops stepping at once.
        if (auto used = on_row(Row(statement, *names)); !used)
            return used;
    }
}

} // namespace

Result<void, DbError> fetch_all_rows(Connection& connection, const Query& query,
                                     const RowVisitor& on_row) {
    return run_statement(connection, query, [&](sqlite3_stmt* statement) {
        return step_to_end(connection, statement, on_row);
    });
}

Result<bool, DbError> fetch_optional_row(Connection& connection, const Query& query,
                                         const RowVisitor& on_row) {
    bool found = false;
    auto done =
        run_statement(connection, query, [&](sqlite3_stmt* statement) -> Result<void, DbError> {
            // Steps only once: any rows after the first are never read.
            auto has_row = step(connection, statement);
            if (!has_row)
                return Failure{std::move(has_row).error()};
            found = has_row.value();
            if (!found)
                return {};
            // This Row has no ColumnNames, so each name lookup asks SQLite.
            return on_row(Row(statement));
        });
    if (!done)
        return Failure{std::move(done).error()};
    // False for an empty result, which counts as success, not an error.
    return found;
}

Result<std::int64_t, DbError> fetch_one_scalar(Connection& connection, const Query& query) {
    std::optional<std::int64_t> scalar;
    auto done = fetch_optional_row(connection, query, [&](const Row& row) -> Result<void, DbError> {
        // A NULL is refused rather than read, because sqlite3_column_int64 would turn it into 0.
        if (row.type(0) == SqlType::Null)
            return Failure{
                DbError::column_decode(row.column_name(0), "expected an integer, found NULL")};
        scalar = row.integer(0);
        return {};
    });
    if (!done)
        return Failure{std::move(done).error()};
    // With no row, scalar stays empty and the result is RowNotFound. Columns after the first are
    // ignored.
    if (!scalar)
        return Failure{DbError::row_not_found()};
    return *scalar;
}

Result<ExecuteOutcome, DbError> execute_statement(Connection& connection, const Query& query) {
    ExecuteOutcome outcome;
    auto done =
        run_statement(connection, query, [&](sqlite3_stmt* statement) -> Result<void, DbError> {
            // Rows from a SELECT or a RETURNING clause are stepped past and dropped, so the
            // statement runs to completion.
            auto finished = step_to_end(connection, statement,
                                        [](const Row&) { return Result<void, DbError>(); });
            if (!finished)
                return finished;
            // sqlite3_changes64 keeps the count of the last writing statement; a read
            // changed nothing.
            if (!sqlite3_stmt_readonly(statement))
                outcome.rows_affected = sqlite3_changes64(connection.handle());
            // Read after every statement, so after a read it holds the rowid of the connection's
            // latest insert, not one made by this statement.
            outcome.last_insert_id = sqlite3_last_insert_rowid(connection.handle());
            return {};
        });
    if (!done)
        return Failure{std::move(done).error()};
    return outcome;
}

Result<void, DbError> execute_script(Connection& connection, std::string_view sql) {
    sqlite3* handle = connection.handle();
    const char* next = sql.data();
    const char* const end = sql.data() + sql.size();
    // Each pass prepares the first statement left in the text. tail points just past it, so the
    // loop walks the statements in order.
    while (next < end) {
        sqlite3_stmt* raw = nullptr;
        const char* tail = nullptr;
        const int prepared =
            sqlite3_prepare_v2(handle, next, static_cast<int>(end - next), &raw, &tail);
        // Owned before the result is checked, so the statement is finalized on every path,
        // including the early returns.
        std::unique_ptr<sqlite3_stmt, decltype(&sqlite3_finalize)> statement(raw,
                                                                             &sqlite3_finalize);
        if (prepared != SQLITE_OK)
            return Failure{sqlite_error(handle)};
        next = tail;
        if (!statement) // blanks or a comment after the last semicolon
            continue;
        int stepped = SQLITE_ROW;
        // Result rows are stepped past and dropped. Any code other than a row or done stops the
        // script.
        while (stepped == SQLITE_ROW)
            stepped = sqlite3_step(statement.get());
        if (stepped != SQLITE_DONE)
            return Failure{sqlite_error(handle)};
    }
    return {};
}

} // namespace vurna::db
