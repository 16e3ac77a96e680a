/*
 * Binds appointments to JSON. The NuevaCita field list reads a new or updated appointment from a
 * JSON value, object or array and answers field lookups and the expected-shape text. A separate
 * row shape writes a stored appointment as JSON.
 */
#include "records/citas.h"

#include "records/record_json.h"
#include "records/row_writer.h"

namespace vurna::records {

namespace {

constexpr Field<NuevaCita> input_fields[] = {
    {"paciente_id", &NuevaCita::paciente_id},
    {"fecha_hora", &NuevaCita::fecha_hora},
    {"motivo", &NuevaCita::motivo},
    {"notas", &NuevaCita::notas},
};

constexpr RecordShape<NuevaCita> input_shape{"NuevaCita", input_fields};

// The row has five columns beyond the input. id, estado and created_at are required, while
// paciente_nombre and paciente_apellido may be absent. motivo and notas stay optional, as in the
// input.
constexpr RowField row_fields[] = {
    {"id", FieldKind::Integer},
    {"paciente_id", FieldKind::Integer},
    {"fecha_hora", FieldKind::Text},
    {"motivo", FieldKind::OptionalText},
    {"estado", FieldKind::Text},
    {"notas", FieldKind::OptionalText},
    {"created_at", FieldKind::Text},
    {"paciente_nombre", FieldKind::OptionalText},
    {"paciente_apellido", FieldKind::OptionalText},
};

constexpr RowShape row_shape{row_fields};

} // namespace

Result<NuevaCita> nueva_cita_from_json(const nlohmann::json& value) {
    return read_record(input_shape, value);
}

Result<NuevaCita> nueva_cita_from_json_object(const nlohmann::json& object) {
    return read_record_object(input_shape, object);
}

Result<NuevaCita> nueva_cita_from_json_array(const nlohmann::json& array) {
    return read_record_array(input_shape, array);
}

std::optional<std::size_t> nueva_cita_field_index(std::string_view name) {
    return find_field(input_shape, name);
}

std::optional<std::size_t> nueva_cita_field_key(const std::string& key) {
    return nueva_cita_field_index(key);
}

std::string nueva_cita_describe_expected() {
    return describe_expected(input_shape);
}

Result<void, db::DbError> cita_to_json(std::string& out, const db::Row& row) {
    return append_row_json(out, row_shape, row);
}

} // namespace vurna::records
