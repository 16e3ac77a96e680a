#include "records/citas.h"

#include "records/record_json.h"
#include "records/record_row.h"

namespace vurna::records {

namespace {

constexpr Field<NuevaCita> input_fields[] = {
    {"paciente_id", &NuevaCita::paciente_id},
    {"fecha_hora", &NuevaCita::fecha_hora},
    {"motivo", &NuevaCita::motivo},
    {"notas", &NuevaCita::notas},
};

constexpr RecordShape<NuevaCita> input_shape{"NuevaCita", input_fields};

constexpr Field<Cita> row_fields[] = {
    {"id", &Cita::id},
    {"paciente_id", &Cita::paciente_id},
    {"fecha_hora", &Cita::fecha_hora},
    {"motivo", &Cita::motivo},
    {"estado", &Cita::estado},
    {"notas", &Cita::notas},
    {"created_at", &Cita::created_at},
    {"paciente_nombre", &Cita::paciente_nombre},
    {"paciente_apellido", &Cita::paciente_apellido},
};

constexpr RecordShape<Cita> row_shape{"Cita", row_fields};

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

Result<Cita, db::DbError> cita_from_row(const db::Row& row) {
    return read_row(row_shape, row);
}

void cita_to_json(std::string& out, const Cita& row) {
    write_record(out, row_shape, row);
}

} // namespace vurna::records
