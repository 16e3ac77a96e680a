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

// A row of `recetas`.
struct Receta {
    std::int64_t id = 0;
    std::optional<std::int64_t> consulta_id;
    std::int64_t paciente_id = 0;
    std::string fecha;
    std::string medicamentos;
    std::optional<std::string> indicaciones_generales;
    std::string created_at;
};

Result<NuevaReceta> nueva_receta_from_json(const nlohmann::json& value);
Result<NuevaReceta> nueva_receta_from_json_object(const nlohmann::json& object);
Result<NuevaReceta> nueva_receta_from_json_array(const nlohmann::json& array);
std::optional<std::size_t> nueva_receta_field_index(std::string_view name);
std::optional<std::size_t> nueva_receta_field_key(const std::string& key);
std::string nueva_receta_describe_expected();

Result<Receta, db::DbError> receta_from_row(const db::Row& row);
void receta_to_json(std::string& out, const Receta& row);
inline void append_json(std::string& out, const Receta& row) {
    receta_to_json(out, row);
}

} // namespace vurna::records
