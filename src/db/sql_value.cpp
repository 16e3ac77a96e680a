/*
 * Appends each bound value to the query's list in call order, so the n-th bind fills placeholder
 * n. Each call returns the query for chaining.
 */
#include "db/sql_value.h"

namespace vurna::db {

Query& Query::bind(std::int64_t value) {
    m_parameters.emplace_back(value);
    return *this;
}

Query& Query::bind(double value) {
    m_parameters.emplace_back(value);
    return *this;
}

Query& Query::bind(std::string value) {
    m_parameters.emplace_back(std::move(value));
    return *this;
}

Query& Query::bind_null() {
    m_parameters.emplace_back(std::monostate{});
    return *this;
}

Query& Query::bind(const std::optional<std::int64_t>& value) {
    // A present value goes to the plain overload. An absent one binds NULL and still takes one
    // position.
    return value ? bind(*value) : bind_null();
}

Query& Query::bind(const std::optional<double>& value) {
    return value ? bind(*value) : bind_null();
}

Query& Query::bind(const std::optional<std::string>& value) {
    // *value is const, so the text is copied into the by-value overload.
    return value ? bind(*value) : bind_null();
}

} // namespace vurna::db
