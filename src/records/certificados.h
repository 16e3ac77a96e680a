/*
 * Declares the input of a new certificate, its JSON readers and field lookup, and the writer of a
 * stored certificate row.
 */
#pragma once

#include "db/db_error.h"
#include "result.h"

#include <cstddef>
#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace vurna::db {
// Declared only, as the row writer takes a Row by reference.
class Row;
}

namespace vurna::records {

// `data` of `create_certificado`.
struct NuevoCertificado {
    // All three members are required; none is optional.
    std::int64_t paciente_id = 0;
    std::string fecha;
    std::string texto_certificado;
};

Result<NuevoCertificado> nuevo_certificado_from_json(const nlohmann::json& value);
Result<NuevoCertificado> nuevo_certificado_from_json_object(const nlohmann::json& object);
Result<NuevoCertificado> nuevo_certificado_from_json_array(const nlohmann::json& array);
std::optional<std::size_t> nuevo_certificado_field_index(std::string_view name);
std::optional<std::size_t> nuevo_certificado_field_key(const std::string& key);
std::string nuevo_certificado_describe_expected();

// The row writer of `Certificado`.
Result<void, db::DbError> certificado_to_json(std::string& out, const db::Row& row);

} // namespace vurna::records
