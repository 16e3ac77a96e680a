#include "records/consultas.h"

#include "records/record_json.h"
#include "records/record_row.h"

namespace vurna::records {

namespace {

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

constexpr Field<Consulta> row_fields[] = {
    {"id", &Consulta::id},
    {"paciente_id", &Consulta::paciente_id},
    {"fecha", &Consulta::fecha},
    {"pa_sistolica", &Consulta::pa_sistolica},
    {"pa_diastolica", &Consulta::pa_diastolica},
    {"frecuencia_cardiaca", &Consulta::frecuencia_cardiaca},
    {"temperatura", &Consulta::temperatura},
    {"saturacion_oxigeno", &Consulta::saturacion_oxigeno},
    {"frecuencia_respiratoria", &Consulta::frecuencia_respiratoria},
    {"peso", &Consulta::peso},
    {"talla", &Consulta::talla},
    {"imc", &Consulta::imc},
    {"motivo_consulta", &Consulta::motivo_consulta},
    {"anamnesis", &Consulta::anamnesis},
    {"exploracion_fisica", &Consulta::exploracion_fisica},
    {"diagnostico", &Consulta::diagnostico},
    {"cie10_codigo", &Consulta::cie10_codigo},
    {"tratamiento", &Consulta::tratamiento},
    {"observaciones", &Consulta::observaciones},
    {"proxima_cita", &Consulta::proxima_cita},
    {"created_at", &Consulta::created_at},
};

constexpr RecordShape<Consulta> row_shape{"Consulta", row_fields};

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

Result<Consulta, db::DbError> consulta_from_row(const db::Row& row) {
    return read_row(row_shape, row);
}

void consulta_to_json(std::string& out, const Consulta& row) {
    write_record(out, row_shape, row);
}

} // namespace vurna::records
