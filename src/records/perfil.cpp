/*
 * Reads the doctor-profile input from JSON and writes the stored profile row as JSON. It gives one
 * ten-field table to the generic record readers and a thirteen-column table to the row writer. The
 * entry points differ only in the form they accept: read_record picks the array or object form by
 * the value's type, while the _object and _array readers take that form directly.
 */
#include "records/perfil.h"

#include "records/record_json.h"
#include "records/row_writer.h"

namespace vurna::records {

namespace {

// nombre, apellido and matricula_ministerio_salud are plain strings and so required: an object
// lacking one of them fails as a missing field, while the optional fields stay empty when absent.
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

// Unlike the input, the row starts with id and ends with the two timestamps;
// matricula_ministerio_salud is plain text here too, so a NULL there is written as the empty text.
constexpr RowField row_fields[] = {
    {"id", FieldKind::Integer},
    {"nombre", FieldKind::Text},
    {"apellido", FieldKind::Text},
    {"especialidad", FieldKind::OptionalText},
    {"matricula_ministerio_salud", FieldKind::Text},
    {"telefono", FieldKind::OptionalText},
    {"email", FieldKind::OptionalText},
    {"direccion_consultorio", FieldKind::OptionalText},
    {"ciudad", FieldKind::OptionalText},
    {"membrete_tipo", FieldKind::OptionalText},
    {"membrete_imagen_path", FieldKind::OptionalText},
    {"created_at", FieldKind::Text},
    {"updated_at", FieldKind::Text},
};

constexpr RowShape row_shape{row_fields};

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

Result<void, db::DbError> medico_perfil_to_json(std::string& out, const db::Row& row) {
    return append_row_json(out, row_shape, row);
}

} // namespace vurna::records
