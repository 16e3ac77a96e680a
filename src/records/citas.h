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

Result<NuevaCita> nueva_cita_from_json(const nlohmann::json& value);
Result<NuevaCita> nueva_cita_from_json_object(const nlohmann::json& object);
Result<NuevaCita> nueva_cita_from_json_array(const nlohmann::json& array);
std::optional<std::size_t> nueva_cita_field_index(std::string_view name);
std::optional<std::size_t> nueva_cita_field_key(const std::string& key);
std::string nueva_cita_describe_expected();

// The row writer of `Cita`.
Result<void, db::DbError> cita_to_json(std::string& out, const db::Row& row);

} // namespace vurna::records
