#pragma once

// The generic row reader of the records, driven by their field tables.

#include "db/db_error.h"
#include "records/read_column.h"
#include "records/record_fields.h"
#include "result.h"

namespace vurna::records {

// Reads every field from the column of the same name, in declaration order; the first
// field that cannot be read fails the row.
template <class Record>
Result<Record, db::DbError> read_row(const RecordShape<Record>& shape, const db::Row& row) {
    Record record{};
    for (const Field<Record>& field : shape.fields) {
        auto read = std::visit(
            [&](auto member) -> Result<void, db::DbError> {
                using T = std::remove_cvref_t<decltype(record.*member)>;
                auto value = read_column<T>(row, field.name);
                if (!value)
                    return Failure{std::move(value).error()};
                record.*member = std::move(value).value();
                return {};
            },
            field.member);
        if (!read)
            return Failure{std::move(read).error()};
    }
    return record;
}

} // namespace vurna::records
