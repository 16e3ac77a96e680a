/*
 * Writes one result row as a JSON object straight into an output string, one key per RowField in
 * shape order. rules_of turns each field's kind into the storage class it accepts and decides
 * whether NULL is written as null or as SQLite's own conversion. append_field finds the column,
 * checks its class and writes the value. The first failing field stops the row and leaves the text
 * written so far in the output.
 */
#include "records/row_writer.h"

#include "db/row.h"

#include "json/json_writer.h"
#include "json/utf8.h"

namespace vurna::records {

namespace {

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

// How a field kind is read: its type's name in the error texts, the one storage class it
// takes, and whether NULL is written as null.
struct KindRules {
    std::string_view field_type;
    db::SqlType sql_type;
    bool optional;
};

// OptionalText, and any value outside the enumeration, end at the last return.
constexpr KindRules rules_of(FieldKind kind) {
    switch (kind) {
    case FieldKind::Integer:
        return {"i64", db::SqlType::Integer, false};
    case FieldKind::OptionalInteger:
        return {"i64", db::SqlType::Integer, true};
    case FieldKind::Real:
        return {"f64", db::SqlType::Real, false};
    case FieldKind::OptionalReal:
        return {"f64", db::SqlType::Real, true};
    case FieldKind::Text:
        return {"string", db::SqlType::Text, false};
    case FieldKind::OptionalText:
        break;
    }
    return {"string", db::SqlType::Text, true};
}

db::DbError mismatch(std::string_view column, const KindRules& rules, db::SqlType stored) {
    return db::DbError::column_decode(
        column, "mismatched types; field type `" + std::string(rules.field_type) +
                    "` (as SQL type `" + std::string(sql_type_name(rules.sql_type)) +
                    "`) is not compatible with SQL type `" + std::string(sql_type_name(stored)) +
                    "`");
}

// What SQLite's own conversion makes of NULL for a plain field.
void append_null_as(std::string& out, db::SqlType type) {
    // Only Integer, Real or Text reach here, since rules_of gives no other class, so the default
    // is the text case.
    switch (type) {
    case db::SqlType::Integer:
        json::append_integer(out, 0);
        break;
    case db::SqlType::Real:
        json::append_number(out, 0.0);
        break;
    default:
        json::append_string(out, "");
        break;
    }
}

Result<void, db::DbError> append_field(std::string& out, const RowField& field,
                                       const db::Row& row) {
    const auto column = row.find_column(field.name);
    if (!column)
        return Failure{
            db::DbError::column_decode(field.name, "no column of this name in the result")};
    const KindRules rules = rules_of(field.kind);
    const db::SqlType stored = row.type(*column);
    // For example, a NULL email writes "email":null, a NULL nombre writes "nombre":"" and a NULL
    // activo writes "activo":0.
    if (stored == db::SqlType::Null) {
        if (rules.optional)
            json::append_null(out);
        else
            append_null_as(out, rules.sql_type);
        return {};
    }
    if (stored != rules.sql_type)
        return Failure{mismatch(field.name, rules, stored)};
    // The class now equals the kind's, one of INTEGER, REAL or TEXT, so the default branch is
    // always text.
    switch (stored) {
    case db::SqlType::Integer:
        json::append_integer(out, row.integer(*column));
        break;
    case db::SqlType::Real:
        json::append_number(out, row.real(*column));
        break;
    default:
        // A fault reported by the checked append becomes a decode error naming the column.
        if (const auto fault = json::append_checked_string(out, row.text(*column)))
            return Failure{
                db::DbError::column_decode(field.name, json::describe_utf8_fault(*fault))};
        break;
    }
    return {};
}

} // namespace

Result<void, db::DbError> append_row_json(std::string& out, RowShape shape, const db::Row& row) {
    out.push_back('{');
    bool first = true;
    for (const RowField& field : shape) {
        // A comma goes before every key but the first, so an empty shape writes {}.
        if (!first)
            out.push_back(',');
        first = false;
        out.append(field.json_key());
        if (auto written = append_field(out, field, row); !written)
            return written;
    }
    out.push_back('}');
    return {};
}

} // namespace vurna::records
