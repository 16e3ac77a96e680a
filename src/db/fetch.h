#pragma once

#include "db/db_error.h"
#include "db/row.h"
#include "db/sql_value.h"
#include "result.h"

#include <cstdint>
#include <functional>
#include <string_view>

namespace vurna::db {

class Connection;

// Takes one result row while its statement runs, or fails with the error that ends the run.
using RowVisitor = std::function<Result<void, DbError>(const Row&)>;

// What `execute_statement` reports.
struct ExecuteOutcome {
    std::int64_t rows_affected = 0;
    std::int64_t last_insert_id = 0;
};

// The ways to run one statement on a connection the pool has lent, on that connection's
// thread. Each prepares the statement (or takes it from the connection's cache), binds the
// query's values and resets the statement when it ends, whatever the outcome.

// Gives each result row in order to `on_row`; stops at the first failure and returns it.
Result<void, DbError> fetch_all_rows(Connection& connection, const Query& query,
                                     const RowVisitor& on_row);
// Gives the first result row, if any, to `on_row`; true when there was one.
Result<bool, DbError> fetch_optional_row(Connection& connection, const Query& query,
                                         const RowVisitor& on_row);
// The first column of the first row as an integer.
Result<std::int64_t, DbError> fetch_one_scalar(Connection& connection, const Query& query);
Result<ExecuteOutcome, DbError> execute_statement(Connection& connection, const Query& query);
// Runs several statements separated by semicolons, in text order, stopping at the first that
// fails. They are prepared afresh, not cached.
Result<void, DbError> execute_script(Connection& connection, std::string_view sql);

} // namespace vurna::db
