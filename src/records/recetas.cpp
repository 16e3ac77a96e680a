/*
 * Reads the prescription input from JSON and writes prescription rows as JSON, by giving a
 * five-field table to the generic record readers and a seven-column table to the row writer.
 */
#include "records/recetas.h"

#include "records/record_json.h"
#include "records/row_writer.h"

namespace vurna::records {

namespace {

// Array order follows this table: [null, 7, "f", "[]", null] sets no consulta, paciente 7, the
// fecha and medicamentos texts and no general indications; consulta_id and indicaciones_generales
// are the only fields an object may omit.
constexpr Field<NuevaReceta> input_fields[] = {
    {"consulta_id", &NuevaReceta::consulta_id},
    {"paciente_id", &NuevaReceta::paciente_id},
    {"fecha", &NuevaReceta::fecha},
    {"medicamentos", &NuevaReceta::medicamentos},
    {"indicaciones_generales", &NuevaReceta::indicaciones_generales},
};

constexpr RecordShape<NuevaReceta> input_shape{"NuevaReceta", input_fields};

// Unlike the input, the row has id and created_at but no updated_at; a NULL consulta_id is written
// as null.
constexpr RowField row_fields[] = {
    {"id", FieldKind::Integer},          {"consulta_id", FieldKind::OptionalInteger},
    {"paciente_id", FieldKind::Integer}, {"fecha", FieldKind::Text},
    {"medicamentos", FieldKind::Text},   {"indicaciones_generales", FieldKind::OptionalText},
    {"created_at", FieldKind::Text},
};

constexpr RowShape row_shape{row_fields};

} // namespace

Result<NuevaReceta> nueva_receta_from_json(const nlohmann::json& value) {
    return read_record(input_shape, value);
}

Result<NuevaReceta> nueva_receta_from_json_object(const nlohmann::json& object) {
    return read_record_object(input_shape, object);
}

Result<NuevaReceta> nueva_receta_from_json_array(const nlohmann::json& array) {
    return read_record_array(input_shape, array);
}

std::optional<std::size_t> nueva_receta_field_index(std::string_view name) {
    return find_field(input_shape, name);
}

std::optional<std::size_t> nueva_receta_field_key(const std::string& key) {
    return nueva_receta_field_index(key);
}

std::string nueva_receta_describe_expected() {
    return describe_expected(input_shape);
}

Result<void, db::DbError> receta_to_json(std::string& out, const db::Row& row) {
    return append_row_json(out, row_shape, row);
}

} // namespace vurna::records
