/*
 * Declares the doctor-profile input record, its JSON readers, field lookups and expected-type
 * text, and the writer of a profile row into a JSON reply.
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
// Named only by reference below, so a declaration is enough here.
class Row;
}

namespace vurna::records {

// `data` of `upsert_medico_perfil`. It has no `id`: the profile is always row 1.
struct UpsertMedicoPerfil {
    // Plain strings, here and in matricula_ministerio_salud, are the required fields; the optional
    // ones may be absent from an object.
    std::string nombre;
    std::string apellido;
    std::optional<std::string> especialidad;
    std::string matricula_ministerio_salud;
    std::optional<std::string> telefono;
    std::optional<std::string> email;
    std::optional<std::string> direccion_consultorio;
    std::optional<std::string> ciudad;
    std::optional<std::string> membrete_tipo;
    std::optional<std::string> membrete_imagen_path;
};

Result<UpsertMedicoPerfil> upsert_medico_perfil_from_json(const nlohmann::json& value);
Result<UpsertMedicoPerfil> upsert_medico_perfil_from_json_object(const nlohmann::json& object);
Result<UpsertMedicoPerfil> upsert_medico_perfil_from_json_array(const nlohmann::json& array);
std::optional<std::size_t> upsert_medico_perfil_field_index(std::string_view name);
std::optional<std::size_t> upsert_medico_perfil_field_key(const std::string& key);
std::string upsert_medico_perfil_describe_expected();

// The row writer of `MedicoPerfil`.
Result<void, db::DbError> medico_perfil_to_json(std::string& out, const db::Row& row);

} // namespace vurna::records
