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
class Row;
}

namespace vurna::records {

// `data` of `create_certificado`.
struct NuevoCertificado {
    std::int64_t paciente_id = 0;
    std::string fecha;
    std::string texto_certificado;
};

// A row of `certificados`.
struct Certificado {
    std::int64_t id = 0;
    std::int64_t paciente_id = 0;
    std::string fecha;
    std::string texto_certificado;
    std::string created_at;
};

Result<NuevoCertificado> nuevo_certificado_from_json(const nlohmann::json& value);
Result<NuevoCertificado> nuevo_certificado_from_json_object(const nlohmann::json& object);
Result<NuevoCertificado> nuevo_certificado_from_json_array(const nlohmann::json& array);
std::optional<std::size_t> nuevo_certificado_field_index(std::string_view name);
std::optional<std::size_t> nuevo_certificado_field_key(const std::string& key);
std::string nuevo_certificado_describe_expected();

Result<Certificado, db::DbError> certificado_from_row(const db::Row& row);
void certificado_to_json(std::string& out, const Certificado& row);
inline void append_json(std::string& out, const Certificado& row) {
    certificado_to_json(out, row);
}

} // namespace vurna::records
