#pragma once

#include <concepts>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace vurna::db {

// A value bound to a statement placeholder: NULL, a 64-bit integer, a real or a text.
using SqlValue = std::variant<std::monostate, std::int64_t, double, std::string>;

// One statement to run: a fixed SQL text and the values bound to its placeholders in order.
// The n-th bound value goes to placeholder n, so a numbered placeholder ("?1") that occurs
// several times in the text takes one value for all its uses.
class Query {
public:
    // `sql` must outlive the query: statement texts are string literals.
    explicit Query(std::string_view sql) : m_sql(sql) {}

    Query& bind(std::int64_t value);
    Query& bind(double value);
    Query& bind(std::string value);
    // Without these, a plain int or a text literal would match several overloads at once.
    template <std::signed_integral Integer>
    Query& bind(Integer value) {
        return bind(std::int64_t{value});
    }
    Query& bind(const char* text) { return bind(std::string(text)); }
    Query& bind_null();
    // An absent optional value binds NULL.
    Query& bind(const std::optional<std::int64_t>& value);
    Query& bind(const std::optional<double>& value);
    Query& bind(const std::optional<std::string>& value);

    std::string_view sql() const { return m_sql; }
    const std::vector<SqlValue>& parameters() const { return m_parameters; }

private:
    std::string_view m_sql;
    std::vector<SqlValue> m_parameters;
};

// Builds a query from a fixed text (the frame's `make_query`).
inline Query make_query(std::string_view sql) {
    return Query(sql);
}

} // namespace vurna::db
