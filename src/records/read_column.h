#pragma once

#include "db/db_error.h"
#include "result.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

namespace vurna::db {
class Row;
}

namespace vurna::records {

// Typed reads of the named column of the current row. NULL gives no value; any other
// value must have the storage class of the type read (INTEGER, REAL, TEXT), and a TEXT
// must be valid UTF-8, else the read fails with a column decode error.
Result<std::optional<std::int64_t>, db::DbError> read_integer_column(const db::Row& row,
                                                                     std::string_view name);
Result<std::optional<double>, db::DbError> read_real_column(const db::Row& row,
                                                            std::string_view name);
Result<std::optional<std::string>, db::DbError> read_text_column(const db::Row& row,
                                                                 std::string_view name);

// The read of a field of type T. A field that is not optional takes NULL as SQLite
// converts it: 0 or the empty text.
template <class T>
Result<T, db::DbError> read_column(const db::Row& row, std::string_view name) {
    const auto read = [&]() {
        if constexpr (std::is_same_v<T, std::int64_t> ||
                      std::is_same_v<T, std::optional<std::int64_t>>)
            return read_integer_column(row, name);
        else if constexpr (std::is_same_v<T, double> || std::is_same_v<T, std::optional<double>>)
            return read_real_column(row, name);
        else
            return read_text_column(row, name);
    };
    auto value = read();
    if (!value)
        return Failure{std::move(value).error()};
    if constexpr (std::is_same_v<T, std::remove_cvref_t<decltype(*value.value())>>)
        return std::move(value).value().value_or(T{});
    else
        return std::move(value).value();
}

} // namespace vurna::records
