/*
 * Binds certificates to JSON in two directions. The NuevoCertificado field list reads a new
 * certificate from a JSON value, object or array and answers field lookups and the expected-shape
 * text. A separate row shape writes a stored certificate row as JSON.
 */
#include "records/certificados.h"

#include "records/record_json.h"
#include "records/row_writer.h"

namespace vurna::records {

namespace {

constexpr Field<NuevoCertificado> input_fields[] = {
    {"paciente_id", &NuevoCertificado::paciente_id},
    {"fecha", &NuevoCertificado::fecha},
    {"texto_certificado", &NuevoCertificado::texto_certificado},
};

constexpr RecordShape<NuevoCertificado> input_shape{"NuevoCertificado", input_fields};

// The row is listed on its own because it has id and created_at, which the input lacks; all five
// columns are required integers or text.
constexpr RowField row_fields[] = {
    {"id", FieldKind::Integer},      {"paciente_id", FieldKind::Integer},
    {"fecha", FieldKind::Text},      {"texto_certificado", FieldKind::Text},
    {"created_at", FieldKind::Text},
};

constexpr RowShape row_shape{row_fields};

} // namespace

Result<NuevoCertificado> nuevo_certificado_from_json(const nlohmann::json& value) {
    return read_record(input_shape, value);
}

Result<NuevoCertificado> nuevo_certificado_from_json_object(const nlohmann::json& object) {
    return read_record_object(input_shape, object);
}

Result<NuevoCertificado> nuevo_certificado_from_json_array(const nlohmann::json& array) {
    return read_record_array(input_shape, array);
}

std::optional<std::size_t> nuevo_certificado_field_index(std::string_view name) {
    return find_field(input_shape, name);
}

std::optional<std::size_t> nuevo_certificado_field_key(const std::string& key) {
    return nuevo_certificado_field_index(key);
}

std::string nuevo_certificado_describe_expected() {
    return describe_expected(input_shape);
}

Result<void, db::DbError> certificado_to_json(std::string& out, const db::Row& row) {
    return append_row_json(out, row_shape, row);
}

} // namespace vurna::records
