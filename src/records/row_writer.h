#pragma once

#include "db/db_error.h"
#include "records/row_shape.h"
#include "result.h"

#include <string>

namespace vurna::db {
class Row;
}

namespace vurna::records {

// A row writer: appends the current result row of a statement, as the JSON object of its row
// type, to the reply being written.
using RowWriter = Result<void, db::DbError> (*)(std::string& out, const db::Row& row);

// Reads each field of `shape` in declaration order from the column of the same name and
// writes it straight into `out`: no copy of the row is kept. NULL gives an optional field
// null and a plain one SQLite's conversion (0, 0.0, ""); any other value must have the
// storage class of the field's type (INTEGER, REAL, TEXT) and a TEXT must be valid UTF-8.
// The first field that fails decides the error; `out` is then incomplete and to be dropped.
Result<void, db::DbError> append_row_json(std::string& out, RowShape shape, const db::Row& row);

} // namespace vurna::records
