/*
 * Reads one named column of the current row as an integer, real or text, keeping NULL apart as an
 * empty optional. Each public reader names a ColumnKind and a getter. read_typed asks find_value
 * for the column index, which fails when the column is missing or its storage class differs from
 * the kind's. The getter is called only for a non-NULL value of the right class. Text is also
 * checked as UTF-8 before it is copied out.
 */
#include "records/read_column.h"

#include "db/row.h"

#include "json/utf8.h"

namespace vurna::records {

namespace {

// Gives the storage class's name for the error texts; Null, and any value outside the enumeration,
// fall through to NULL.
std::string_view sql_type_name(db::SqlType type) {
    switch (type) {
    case db::SqlType::Integer:
        return "INTEGER";
    case db::SqlType::Real:
        return "REAL";
    case db::SqlType::Text:
        return "TEXT";
    case db::SqlType::Blob:
        return "BLOB";
    case db::SqlType::Null:
        break;
    }
    return "NULL";
}

// How each field type is read: its name in the texts and the one storage class it takes.
struct ColumnKind {
    std::string_view field_type;
    db::SqlType sql_type;
};

constexpr ColumnKind integer_kind{"i64", db::SqlType::Integer};
constexpr ColumnKind real_kind{"f64", db::SqlType::Real};
constexpr ColumnKind text_kind{"string", db::SqlType::Text};

// The column's index, or none when its value is NULL.
Result<std::optional<int>, db::DbError> find_value(const db::Row& row, std::string_view name,
                                                   const ColumnKind& kind) {
    const auto column = row.find_column(name);
    if (!column)
        return Failure{db::DbError::column_decode(name, "no column of this name in the result")};
    const db::SqlType stored = row.type(*column);
    // NULL is accepted for every kind and returned as an empty optional, before the class check.
    if (stored == db::SqlType::Null)
        return std::optional<int>();
    // No conversion between classes is attempted: an INTEGER column read as f64 fails with
    // "mismatched types; field type `f64` (as SQL type `REAL`) is not compatible with SQL type
    // `INTEGER`".
    if (stored != kind.sql_type)
        return Failure{db::DbError::column_decode(
            name, "mismatched types; field type `" + std::string(kind.field_type) +
                      "` (as SQL type `" + std::string(sql_type_name(kind.sql_type)) +
                      "`) is not compatible with SQL type `" + std::string(sql_type_name(stored)) +
                      "`")};
    return std::optional<int>(*column);
}

// Finds the column, checks its class and hands a non-NULL value's index to `get`.
template <class T, class Get>
Result<std::optional<T>, db::DbError> read_typed(const db::Row& row, std::string_view name,
                                                 const ColumnKind& kind, Get get) {
    auto column = find_value(row, name, kind);
    if (!column)
        return Failure{std::move(column).error()};
    if (!column.value())
        return std::optional<T>();
    // Reached only with a non-NULL value of the kind's class, so the getter never sees NULL.
    Result<T, db::DbError> value = get(*column.value());
    if (!value)
        return Failure{std::move(value).error()};
    return std::optional<T>(std::move(value).value());
}

} // namespace

Result<std::optional<std::int64_t>, db::DbError> read_integer_column(const db::Row& row,
                                                                     std::string_view name) {
    return read_typed<std::int64_t>(row, name, integer_kind,
                                    [&](int column) { return row.integer(column); });
}

Result<std::optional<double>, db::DbError> read_real_column(const db::Row& row,
                                                            std::string_view name) {
    return read_typed<double>(row, name, real_kind, [&](int column) { return row.real(column); });
}

Result<std::optional<std::string>, db::DbError> read_text_column(const db::Row& row,
                                                                 std::string_view name) {
    return read_typed<std::string>(
        row, name, text_kind, [&](int column) -> Result<std::string, db::DbError> {
            // The bytes are validated before the copy, so a column holding invalid UTF-8 gives a
            // decode error naming the column instead of a string.
            const std::string_view bytes = row.text(column);
            if (const auto fault = json::find_utf8_fault(bytes))
                return Failure{db::DbError::column_decode(name, json::describe_utf8_fault(*fault))};
            return std::string(bytes);
        });
}

} // namespace vurna::records
