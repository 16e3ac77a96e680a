/*
 * Declares the medical history record and its JSON functions: readers from a JSON value, object or
 * array, field lookup, expected-shape text, and the row writer. Row is only declared here, since
 * it is taken by reference.
 */
#pragma once

#include "db/db_error.h"
#include "result.h"

#include <cstddef>
#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace vurna::db {
class Row;
}

namespace vurna::records {

// A patient's medical history: `data` of `upsert_antecedentes` and the row of
// `get_antecedentes`.
struct Antecedentes {
    // Only paciente_id is a plain value; id and every other member are optional and may be left
    // empty.
    std::optional<std::int64_t> id;
    // Zero until a reader sets it.
    std::int64_t paciente_id = 0;
    std::optional<std::string> alergias;
    std::optional<std::string> enfermedades_cronicas;
    std::optional<std::string> medicamentos_actuales;
    std::optional<std::string> cirugias_previas;
    std::optional<std::string> hospitalizaciones;
    std::optional<std::string> tabaco;
    std::optional<std::string> alcohol;
    std::optional<std::string> actividad_fisica;
    std::optional<std::string> antecedentes_familiares;
    std::optional<std::string> updated_at;
};

Result<Antecedentes> antecedentes_from_json(const nlohmann::json& value);
Result<Antecedentes> antecedentes_from_json_object(const nlohmann::json& object);
Result<Antecedentes> antecedentes_from_json_array(const nlohmann::json& array);
std::optional<std::size_t> antecedentes_field_index(std::string_view name);
std::optional<std::size_t> antecedentes_field_key(const std::string& key);
std::string antecedentes_describe_expected();

// The row writer of `Antecedentes`.
Result<void, db::DbError> antecedentes_to_json(std::string& out, const db::Row& row);

} // namespace vurna::records
