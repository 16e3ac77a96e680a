#pragma once

// The generic JSON reader of the input records, driven by their field tables. Only the
// records' own sources include it; commands call the named functions of each family.

#include "records/record_fields.h"
#include "result.h"

#include "json/value_readers.h"
#include <nlohmann/json.hpp>
#include <type_traits>
#include <vector>

namespace vurna::records {

namespace detail {

template <class T>
Result<T> read_field_value(const nlohmann::json& value) {
    if constexpr (std::is_same_v<T, std::int64_t>)
        return json::read_i64(value);
    else if constexpr (std::is_same_v<T, std::optional<std::int64_t>>)
        return json::read_optional_i64(value);
    else if constexpr (std::is_same_v<T, double>)
        return json::read_f64(value);
    else if constexpr (std::is_same_v<T, std::optional<double>>)
        return json::read_optional_f64(value);
    else if constexpr (std::is_same_v<T, std::string>)
        return json::read_string(value);
    else
        return json::read_optional_string(value);
}

template <class Record>
bool is_required(const Field<Record>& field) {
    return std::visit(
        [](auto member) {
            using T = std::remove_cvref_t<decltype(std::declval<Record&>().*member)>;
            return std::is_same_v<T, std::int64_t> || std::is_same_v<T, double> ||
                   std::is_same_v<T, std::string>;
        },
        field.member);
}

// Reads `value` by the field's rules into the record.
template <class Record>
Result<void> read_field(Record& record, const Field<Record>& field, const nlohmann::json& value) {
    return std::visit(
        [&](auto member) -> Result<void> {
            using T = std::remove_cvref_t<decltype(record.*member)>;
            auto read = read_field_value<T>(value);
            if (!read)
                return fail(std::move(read).error());
            record.*member = std::move(read).value();
            return {};
        },
        field.member);
}

} // namespace detail

// "struct " and the record's name: what a reader expected when it got neither an object
// nor an array.
template <class Record>
std::string describe_expected(const RecordShape<Record>& shape) {
    return "struct " + std::string(shape.name);
}

// Entries in the object's order (ascending bytes of the keys); keys that name no field are
// skipped unexamined. The first refused value wins over any missing field.
template <class Record>
Result<Record> read_record_object(const RecordShape<Record>& shape, const nlohmann::json& object) {
    Record record{};
    std::vector<bool> is_set(shape.fields.size());
    for (const auto& [key, value] : object.get_ref<const nlohmann::json::object_t&>()) {
        const auto index = find_field(shape, key);
        if (!index)
            continue;
        auto read = detail::read_field(record, shape.fields[*index], value);
        if (!read)
            return fail(std::move(read).error());
        is_set[*index] = true;
    }
    for (std::size_t index = 0; index < shape.fields.size(); ++index) {
        if (!is_set[index] && detail::is_required(shape.fields[index]))
            return fail(json::missing_field(shape.fields[index].name));
    }
    return record;
}

// One element per field in declaration order, optional fields included.
template <class Record>
Result<Record> read_record_array(const RecordShape<Record>& shape, const nlohmann::json& array) {
    const auto& elements = array.get_ref<const nlohmann::json::array_t&>();
    Record record{};
    for (std::size_t index = 0; index < shape.fields.size(); ++index) {
        if (index >= elements.size())
            return fail(json::invalid_length(index, describe_expected(shape) + " with " +
                                                        std::to_string(shape.fields.size()) +
                                                        " elements"));
        auto read = detail::read_field(record, shape.fields[index], elements[index]);
        if (!read)
            return fail(std::move(read).error());
    }
    if (elements.size() > shape.fields.size())
        return fail(json::invalid_length(elements.size(), "fewer elements in array"));
    return record;
}

template <class Record>
Result<Record> read_record(const RecordShape<Record>& shape, const nlohmann::json& value) {
    if (value.is_array())
        return read_record_array(shape, value);
    if (value.is_object())
        return read_record_object(shape, value);
    return fail(json::invalid_type(value, describe_expected(shape)));
}

} // namespace vurna::records
