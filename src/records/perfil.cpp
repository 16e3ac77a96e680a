#include "records/perfil.h"

#include "records/record_json.h"
#include "records/record_row.h"

namespace vurna::records {

namespace {

constexpr Field<UpsertMedicoPerfil> input_fields[] = {
    {"nombre", &UpsertMedicoPerfil::nombre},
    {"apellido", &UpsertMedicoPerfil::apellido},
    {"especialidad", &UpsertMedicoPerfil::especialidad},
    {"matricula_ministerio_salud", &UpsertMedicoPerfil::matricula_ministerio_salud},
    {"telefono", &UpsertMedicoPerfil::telefono},
    {"email", &UpsertMedicoPerfil::email},
    {"direccion_consultorio", &UpsertMedicoPerfil::direccion_consultorio},
    {"ciudad", &UpsertMedicoPerfil::ciudad},
    {"membrete_tipo", &UpsertMedicoPerfil::membrete_tipo},
    {"membrete_imagen_path", &UpsertMedicoPerfil::membrete_imagen_path},
};

constexpr RecordShape<UpsertMedicoPerfil> input_shape{"UpsertMedicoPerfil", input_fields};

constexpr Field<MedicoPerfil> row_fields[] = {
    {"id", &MedicoPerfil::id},
    {"nombre", &MedicoPerfil::nombre},
    {"apellido", &MedicoPerfil::apellido},
    {"especialidad", &MedicoPerfil::especialidad},
    {"matricula_ministerio_salud", &MedicoPerfil::matricula_ministerio_salud},
    {"telefono", &MedicoPerfil::telefono},
    {"email", &MedicoPerfil::email},
    {"direccion_consultorio", &MedicoPerfil::direccion_consultorio},
    {"ciudad", &MedicoPerfil::ciudad},
    {"membrete_tipo", &MedicoPerfil::membrete_tipo},
    {"membrete_imagen_path", &MedicoPerfil::membrete_imagen_path},
    {"created_at", &MedicoPerfil::created_at},
    {"updated_at", &MedicoPerfil::updated_at},
};

constexpr RecordShape<MedicoPerfil> row_shape{"MedicoPerfil", row_fields};

} // namespace

Result<UpsertMedicoPerfil> upsert_medico_perfil_from_json(const nlohmann::json& value) {
    return read_record(input_shape, value);
}

Result<UpsertMedicoPerfil> upsert_medico_perfil_from_json_object(const nlohmann::json& object) {
    return read_record_object(input_shape, object);
}

Result<UpsertMedicoPerfil> upsert_medico_perfil_from_json_array(const nlohmann::json& array) {
    return read_record_array(input_shape, array);
}

std::optional<std::size_t> upsert_medico_perfil_field_index(std::string_view name) {
    return find_field(input_shape, name);
}

std::optional<std::size_t> upsert_medico_perfil_field_key(const std::string& key) {
    return upsert_medico_perfil_field_index(key);
}

std::string upsert_medico_perfil_describe_expected() {
    return describe_expected(input_shape);
}

Result<MedicoPerfil, db::DbError> medico_perfil_from_row(const db::Row& row) {
    return read_row(row_shape, row);
}

void medico_perfil_to_json(std::string& out, const MedicoPerfil& row) {
    write_record(out, row_shape, row);
}

} // namespace vurna::records
