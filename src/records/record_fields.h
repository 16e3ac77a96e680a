#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>

namespace vurna::records {

// Where one field of a record lives and what it holds. A field held as a plain value is
// required; one held as an optional may have no value.
template <class Record>
using FieldMember = std::variant<std::int64_t Record::*, std::optional<std::int64_t> Record::*,
                                 double Record::*, std::optional<double> Record::*,
                                 std::string Record::*, std::optional<std::string> Record::*>;

template <class Record>
struct Field {
    std::string_view name;
    FieldMember<Record> member;
};

// A record's name and its fields in declaration order: the one description from which its
// JSON reader works.
template <class Record>
struct RecordShape {
    std::string_view name;
    std::span<const Field<Record>> fields;
};

// The index in declaration order of the field named exactly `key`, if any.
template <class Record>
std::optional<std::size_t> find_field(const RecordShape<Record>& shape, std::string_view key) {
    for (std::size_t index = 0; index < shape.fields.size(); ++index) {
        if (shape.fields[index].name == key)
            return index;
    }
    return std::nullopt;
}

} // namespace vurna::records
