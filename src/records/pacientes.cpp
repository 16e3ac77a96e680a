/*
 * Reads the patient input records from JSON and writes patient rows as JSON by handing fixed field
 * tables to the generic record readers and the row writer. The create and update readers share one
 * eleven-field table and differ only in the record name their errors carry. as_record then wraps
 * the shared input in the requested record type. The row table lists the fifteen columns a patient
 * reply holds, in the order they are written.
 */
#include "records/pacientes.h"

#include "records/record_json.h"
#include "records/row_writer.h"

namespace vurna::records {

namespace {

using Input = PacienteInput;

// Order matters: the array form reads element i into entry i, and the field index functions return
// these positions, so nombre is 0 and telefono_emergencia is 10.
constexpr Field<Input> input_fields[] = {
    {"nombre", &Input::nombre},
    {"apellido", &Input::apellido},
    {"fecha_nacimiento", &Input::fecha_nacimiento},
    {"sexo", &Input::sexo},
    {"ci", &Input::ci},
    {"telefono", &Input::telefono},
    {"email", &Input::email},
    {"direccion", &Input::direccion},
    {"ocupacion", &Input::ocupacion},
    {"contacto_emergencia", &Input::contacto_emergencia},
    {"telefono_emergencia", &Input::telefono_emergencia},
};

// The two input records differ only in the name their errors carry.
constexpr RecordShape<Input> nuevo_paciente_shape{"NuevoPaciente", input_fields};
constexpr RecordShape<Input> update_paciente_shape{"UpdatePaciente", input_fields};

// nombre, apellido and the two timestamps are plain text, so a NULL there is written as the empty
// text; id and activo are plain integers, so NULL becomes 0; every other column writes NULL as
// null.
constexpr RowField row_fields[] = {
    {"id", FieldKind::Integer},
    {"nombre", FieldKind::Text},
    {"apellido", FieldKind::Text},
    {"fecha_nacimiento", FieldKind::OptionalText},
    {"sexo", FieldKind::OptionalText},
    {"ci", FieldKind::OptionalText},
    {"telefono", FieldKind::OptionalText},
    {"email", FieldKind::OptionalText},
    {"direccion", FieldKind::OptionalText},
    {"ocupacion", FieldKind::OptionalText},
    {"contacto_emergencia", FieldKind::OptionalText},
    {"telefono_emergencia", FieldKind::OptionalText},
    {"activo", FieldKind::Integer},
    {"created_at", FieldKind::Text},
    {"updated_at", FieldKind::Text},
};

constexpr RowShape row_shape{row_fields};

// A failure passes through unchanged; otherwise the read input becomes the record's base, so
// neither wrapper needs a reader of its own.
template <class Record>
Result<Record> as_record(Result<Input> input) {
    if (!input)
        return fail(std::move(input).error());
    return Record{std::move(input).value()};
}

} // namespace

Result<NuevoPaciente> nuevo_paciente_from_json(const nlohmann::json& value) {
    return as_record<NuevoPaciente>(read_record(nuevo_paciente_shape, value));
}

Result<UpdatePaciente> update_paciente_from_json(const nlohmann::json& value) {
    return as_record<UpdatePaciente>(read_record(update_paciente_shape, value));
}

// Uses the create shape, which here gives the same fields and results as the update shape.
Result<PacienteInput> paciente_input_from_json_object(const nlohmann::json& object) {
    return read_record_object(nuevo_paciente_shape, object);
}

Result<NuevoPaciente> nuevo_paciente_from_json_array(const nlohmann::json& array) {
    return as_record<NuevoPaciente>(read_record_array(nuevo_paciente_shape, array));
}

Result<UpdatePaciente> update_paciente_from_json_array(const nlohmann::json& array) {
    return as_record<UpdatePaciente>(read_record_array(update_paciente_shape, array));
}

std::optional<std::size_t> paciente_input_field_index(std::string_view name) {
    return find_field(nuevo_paciente_shape, name);
}

std::optional<std::size_t> paciente_input_field_key(const std::string& key) {
    return paciente_input_field_index(key);
}

std::string nuevo_paciente_describe_expected() {
    return describe_expected(nuevo_paciente_shape);
}

std::string update_paciente_describe_expected() {
    return describe_expected(update_paciente_shape);
}

Result<void, db::DbError> paciente_to_json(std::string& out, const db::Row& row) {
    return append_row_json(out, row_shape, row);
}

} // namespace vurna::records
