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

// `data` of `create_cita` and `update_cita`. It has no `estado`: the state changes only
// through `update_cita_estado`.
struct NuevaCita {
    std::int64_t paciente_id = 0;
    std::string fecha_hora;
    std::optional<std::string> motivo;
    std::optional<std::string> notas;
};

// A row of `citas` with the patient's names joined in.
struct Cita {
    std::int64_t id = 0;
    std::int64_t paciente_id = 0;
    std::string fecha_hora;
    std::optional<std::string> motivo;
    std::string estado;
    std::optional<std::string> notas;
    std::string created_at;
    std::optional<std::string> paciente_nombre;
    std::optional<std::string> paciente_apellido;
};

Result<NuevaCita> nueva_cita_from_json(const nlohmann::json& value);
Result<NuevaCita> nueva_cita_from_json_object(const nlohmann::json& object);
Result<NuevaCita> nueva_cita_from_json_array(const nlohmann::json& array);
std::optional<std::size_t> nueva_cita_field_index(std::string_view name);
std::optional<std::size_t> nueva_cita_field_key(const std::string& key);
std::string nueva_cita_describe_expected();

Result<Cita, db::DbError> cita_from_row(const db::Row& row);
void cita_to_json(std::string& out, const Cita& row);
inline void append_json(std::string& out, const Cita& row) {
    cita_to_json(out, row);
}

} // namespace vurna::records
