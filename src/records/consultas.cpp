/*
 * Binds consultations to JSON. The NuevaConsulta field list reads a new consultation from a JSON
 * value, object or array and answers field lookups and the expected-shape text. A separate row
 * shape writes a stored consultation as JSON. Nothing ties the row shape's kinds to the struct's
 * member types, so a changed member needs its row entry changed by hand.
 */
#include "records/consultas.h"

#include "records/record_json.h"
#include "records/row_writer.h"

namespace vurna::records {

namespace {

// Nineteen fields in the struct's order; paciente_id, fecha and diagnostico are the required ones.
constexpr Field<NuevaConsulta> input_fields[] = {
    {"paciente_id", &NuevaConsulta::paciente_id},
    {"fecha", &NuevaConsulta::fecha},
    {"pa_sistolica", &NuevaConsulta::pa_sistolica},
    {"pa_diastolica", &NuevaConsulta::pa_diastolica},
    {"frecuencia_cardiaca", &NuevaConsulta::frecuencia_cardiaca},
    {"temperatura", &NuevaConsulta::temperatura},
    {"saturacion_oxigeno", &NuevaConsulta::saturacion_oxigeno},
    {"frecuencia_respiratoria", &NuevaConsulta::frecuencia_respiratoria},
    {"peso", &NuevaConsulta::peso},
    {"talla", &NuevaConsulta::talla},
    {"imc", &NuevaConsulta::imc},
    {"motivo_consulta", &NuevaConsulta::motivo_consulta},
    {"anamnesis", &NuevaConsulta::anamnesis},
    {"exploracion_fisica", &NuevaConsulta::exploracion_fisica},
    {"diagnostico", &NuevaConsulta::diagnostico},
    {"cie10_codigo", &NuevaConsulta::cie10_codigo},
    {"tratamiento", &NuevaConsulta::tratamiento},
    {"observaciones", &NuevaConsulta::observaciones},
    {"proxima_cita", &NuevaConsulta::proxima_cita},
};

constexpr RecordShape<NuevaConsulta> input_shape{"NuevaConsulta", input_fields};

// Twenty-one columns: the nineteen input fields, with id first and created_at last. Each kind
// follows the member's type: optional int64 as OptionalInteger, optional double as OptionalReal,
// and optional string as OptionalText. The pressures, rates and saturation are integers;
// temperatura, peso, talla and imc are reals.
constexpr RowField row_fields[] = {
    {"id", FieldKind::Integer},
    {"paciente_id", FieldKind::Integer},
    {"fecha", FieldKind::Text},
    {"pa_sistolica", FieldKind::OptionalInteger},
    {"pa_diastolica", FieldKind::OptionalInteger},
    {"frecuencia_cardiaca", FieldKind::OptionalInteger},
    {"temperatura", FieldKind::OptionalReal},
    {"saturacion_oxigeno", FieldKind::OptionalInteger},
    {"frecuencia_respiratoria", FieldKind::OptionalInteger},
    {"peso", FieldKind::OptionalReal},
    {"talla", FieldKind::OptionalReal},
    {"imc", FieldKind::OptionalReal},
    {"motivo_consulta", FieldKind::OptionalText},
    {"anamnesis", FieldKind::OptionalText},
    {"exploracion_fisica", FieldKind::OptionalText},
    {"diagnostico", FieldKind::Text},
    {"cie10_codigo", FieldKind::OptionalText},
    {"tratamiento", FieldKind::OptionalText},
    {"observaciones", FieldKind::OptionalText},
    {"proxima_cita", FieldKind::OptionalText},
    {"created_at", FieldKind::Text},
};

constexpr RowShape row_shape{row_fields};

} // namespace

Result<NuevaConsulta> nueva_consulta_from_json(const nlohmann::json& value) {
    return read_record(input_shape, value);
}

Result<NuevaConsulta> nueva_consulta_from_json_object(const nlohmann::json& object) {
    return read_record_object(input_shape, object);
}

Result<NuevaConsulta> nueva_consulta_from_json_array(const nlohmann::json& array) {
    return read_record_array(input_shape, array);
}

std::optional<std::size_t> nueva_consulta_field_index(std::string_view name) {
    return find_field(input_shape, name);
}

std::optional<std::size_t> nueva_consulta_field_key(const std::string& key) {
    return nueva_consulta_field_index(key);
}

std::string nueva_consulta_describe_expected() {
    return describe_expected(input_shape);
}

Result<void, db::DbError> consulta_to_json(std::string& out, const db::Row& row) {
    return append_row_json(out, row_shape, row);
}

} // namespace vurna::records
