#pragma once

#include "records/record_fields.h"

#include <array>
#include <cstddef>
#include <span>
#include <string_view>
#include <type_traits>

namespace vurna::records {

// What one field of a result row holds. A plain field takes NULL as SQLite converts it (0, 0.0
// or the empty text); an optional one writes it as null.
enum class FieldKind { Integer, OptionalInteger, Real, OptionalReal, Text, OptionalText };

struct RowField {
    constexpr RowField() = default;
    constexpr RowField(std::string_view field_name, FieldKind field_kind)
        : name(field_name), kind(field_kind) {
        if (name.size() + 3 > json_key_text.size())
            throw "a row field name too long for its key text";
        std::size_t size = 0;
        json_key_text[size++] = '"';
        for (const char c : name)
            json_key_text[size++] = c;
        json_key_text[size++] = '"';
        json_key_text[size++] = ':';
        json_key_size = size;
    }

    // `"name":`, as the reply writes it before the value; field names are plain ASCII.
    constexpr std::string_view json_key() const { return {json_key_text.data(), json_key_size}; }

    std::string_view name;
    FieldKind kind = FieldKind::Integer;
    std::array<char, 40> json_key_text{};
    std::size_t json_key_size = 0;
};

// A row type: its fields in declaration order, each read from the result column of the same
// name and written under that name.
using RowShape = std::span<const RowField>;

// The kind of a record's field, from the type of its member.
template <class Record>
constexpr FieldKind field_kind(const FieldMember<Record>& member) {
    return std::visit(
        [](auto pointer) {
            using T = std::remove_cvref_t<decltype(std::declval<Record&>().*pointer)>;
            if constexpr (std::is_same_v<T, std::int64_t>)
                return FieldKind::Integer;
            else if constexpr (std::is_same_v<T, std::optional<std::int64_t>>)
                return FieldKind::OptionalInteger;
            else if constexpr (std::is_same_v<T, double>)
                return FieldKind::Real;
            else if constexpr (std::is_same_v<T, std::optional<double>>)
                return FieldKind::OptionalReal;
            else if constexpr (std::is_same_v<T, std::string>)
                return FieldKind::Text;
            else
                return FieldKind::OptionalText;
        },
        member);
}

// The row fields of a record that is read from the page and from the database alike.
template <class Record, std::size_t N>
constexpr std::array<RowField, N> row_fields_of(const Field<Record> (&fields)[N]) {
    std::array<RowField, N> row{};
    for (std::size_t index = 0; index < N; ++index)
        row[index] = RowField{fields[index].name, field_kind(fields[index].member)};
    return row;
}

} // namespace vurna::records
