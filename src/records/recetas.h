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

// `data` of `create_receta`. `medicamentos` is the page's JSON text of the drug list,
// stored unchanged.
struct NuevaReceta {
    std::optional<std::int64_t> consulta_id;
    std::int64_t paciente_id = 0;
    std::string fecha;
    std::string medicamentos;
    std::optional<std::string> indicaciones_generales;
};

Result<NuevaReceta> nueva_receta_from_json(const nlohmann::json& value);
Result<NuevaReceta> nueva_receta_from_json_object(const nlohmann::json& object);
Result<NuevaReceta> nueva_receta_from_json_array(const nlohmann::json& array);
std::optional<std::size_t> nueva_receta_field_index(std::string_view name);
std::optional<std::size_t> nueva_receta_field_key(const std::string& key);
std::string nueva_receta_describe_expected();

// The row writer of `Receta`.
Result<void, db::DbError> receta_to_json(std::string& out, const db::Row& row);

} // namespace vurna::records
