/*
 * Binds the Antecedentes record to its JSON forms. A single field list pairs each JSON key with
 * the member it fills. That list drives reading the record from a value, an object or an array,
 * and also field lookup by name and the expected-shape text. The same list yields the row shape
 * used to write a table row as JSON.
 */
#include "records/antecedentes.h"

#include "records/record_json.h"
#include "records/row_writer.h"

namespace vurna::records {

namespace {

constexpr Field<Antecedentes> fields[] = {
    {"id", &Antecedentes::id},
    {"paciente_id", &Antecedentes::paciente_id},
    {"alergias", &Antecedentes::alergias},
    {"enfermedades_cronicas", &Antecedentes::enfermedades_cronicas},
    {"medicamentos_actuales", &Antecedentes::medicamentos_actuales},
    {"cirugias_previas", &Antecedentes::cirugias_previas},
    {"hospitalizaciones", &Antecedentes::hospitalizaciones},
    {"tabaco", &Antecedentes::tabaco},
    {"alcohol", &Antecedentes::alcohol},
    {"actividad_fisica", &Antecedentes::actividad_fisica},
    {"antecedentes_familiares", &Antecedentes::antecedentes_familiares},
    {"updated_at", &Antecedentes::updated_at},
};

// The history is read from the page and from the table as the same record.
constexpr RecordShape<Antecedentes> shape{"Antecedentes", fields};
// Deriving the row fields from the same list keeps the row's twelve keys in the record's order.
constexpr auto row_fields = row_fields_of(fields);
constexpr RowShape row_shape{row_fields};

} // namespace

Result<Antecedentes> antecedentes_from_json(const nlohmann::json& value) {
    return read_record(shape, value);
}

Result<Antecedentes> antecedentes_from_json_object(const nlohmann::json& object) {
    return read_record_object(shape, object);
}

Result<Antecedentes> antecedentes_from_json_array(const nlohmann::json& array) {
    return read_record_array(shape, array);
}

std::optional<std::size_t> antecedentes_field_index(std::string_view name) {
    return find_field(shape, name);
}

// Takes a std::string key and forwards it to the name lookup.
std::optional<std::size_t> antecedentes_field_key(const std::string& key) {
    return antecedentes_field_index(key);
}

std::string antecedentes_describe_expected() {
    return describe_expected(shape);
}

Result<void, db::DbError> antecedentes_to_json(std::string& out, const db::Row& row) {
    return append_row_json(out, row_shape, row);
}

} // namespace vurna::records
