#include "records/certificados.h"

#include "records/record_json.h"
#include "records/record_row.h"

namespace vurna::records {

namespace {

constexpr Field<NuevoCertificado> input_fields[] = {
    {"paciente_id", &NuevoCertificado::paciente_id},
    {"fecha", &NuevoCertificado::fecha},
    {"texto_certificado", &NuevoCertificado::texto_certificado},
};

constexpr RecordShape<NuevoCertificado> input_shape{"NuevoCertificado", input_fields};

constexpr Field<Certificado> row_fields[] = {
    {"id", &Certificado::id},
    {"paciente_id", &Certificado::paciente_id},
    {"fecha", &Certificado::fecha},
    {"texto_certificado", &Certificado::texto_certificado},
    {"created_at", &Certificado::created_at},
};

constexpr RecordShape<Certificado> row_shape{"Certificado", row_fields};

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

Result<Certificado, db::DbError> certificado_from_row(const db::Row& row) {
    return read_row(row_shape, row);
}

void certificado_to_json(std::string& out, const Certificado& row) {
    write_record(out, row_shape, row);
}

} // namespace vurna::records
