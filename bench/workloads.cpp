/*
 * Builds the calls that the benchmarks replay. Each Call pairs a command name and its JSON
 * arguments with a statement from commands::sql, the values to bind to it, and whether it writes.
 * The builders fill both sides from the same data, so a command and a direct statement see the
 * same input. mixed_calls draws a reproducible mix of reads and writes from a seed, in the
 * proportion set by write_percent.
 */
#include "bench/workloads.h"

#include "bench/random.h"
#include "bench/text.h"
#include "commands/statement_texts.h"

#include <array>
#include <nlohmann/json.hpp>

namespace vurna::bench {

namespace {

namespace sql = commands::sql;
using nlohmann::json;

// The two builders differ only in the last field, false for a read and true for a write; the
// arguments are stored as dumped JSON text.
Call read_call(std::string command, const json& arguments, std::string_view statement,
               std::vector<db::SqlValue> values) {
    return {std::move(command), arguments.dump(), statement, std::move(values), false};
}

Call write_call(std::string command, const json& arguments, std::string_view statement,
                std::vector<db::SqlValue> values) {
    return {std::move(command), arguments.dump(), statement, std::move(values), true};
}

// A JSON null becomes std::monostate, bound as NULL; any other value is read as a string, and
// nlohmann::json throws a type_error if it is not one.
db::SqlValue text_or_null(const json& value) {
    if (value.is_null())
        return std::monostate{};
    return value.get<std::string>();
}

Call get_paciente(std::int64_t id) {
    return read_call("get_paciente", {{"id", id}}, sql::pacientes::GET, {id});
}

Call get_antecedentes(std::int64_t paciente_id) {
    return read_call("get_antecedentes", {{"pacienteId", paciente_id}}, sql::antecedentes::GET,
                     {paciente_id});
}

// Builds one consultation from fixed vitals; `variant` only changes motivo_consulta, as in
// "Control número 12". The eleven numeric and date values are written out, and the eight text
// fields are taken from `data` in order, so they match the command's arguments. This bound order
// has to match the statement's placeholders.
Call create_consulta(std::int64_t paciente_id, std::uint64_t variant) {
    const json data = {{"paciente_id", paciente_id},
                       {"fecha", "2026-03-04"},
                       {"pa_sistolica", 120},
                       {"pa_diastolica", 80},
                       {"frecuencia_cardiaca", 72},
                       {"temperatura", 36.6},
                       {"saturacion_oxigeno", 97},
                       {"frecuencia_respiratoria", 16},
                       {"peso", 70.5},
                       {"talla", 1.68},
                       {"imc", 24.98},
                       {"motivo_consulta", concat({"Control número ", std::to_string(variant)})},
                       {"anamnesis", "Refiere cefalea leve desde ayer."},
                       {"exploracion_fisica", nullptr},
                       {"diagnostico", "Cefalea tensional"},
                       {"cie10_codigo", "G44.2"},
                       {"tratamiento", "Paracetamol 500 mg cada 8 horas"},
                       {"observaciones", nullptr},
                       {"proxima_cita", nullptr}};
    std::vector<db::SqlValue> values{paciente_id,
                                     std::string("2026-03-04"),
                                     std::int64_t{120},
                                     std::int64_t{80},
                                     std::int64_t{72},
                                     36.6,
                                     std::int64_t{97},
                                     std::int64_t{16},
                                     70.5,
                                     1.68,
                                     24.98};
    for (const char* key : {"motivo_consulta", "anamnesis", "exploracion_fisica", "diagnostico",
                            "cie10_codigo", "tratamiento", "observaciones", "proxima_cita"})
        values.push_back(text_or_null(data[key]));
    return write_call("create_consulta", {{"data", data}}, sql::consultas::INSERT,
                      std::move(values));
}

// Binds paciente, fecha_hora, motivo and a NULL for notas; no estado is passed.
Call create_cita(std::int64_t paciente_id, const std::string& fecha_hora) {
    const json data = {{"paciente_id", paciente_id},
                       {"fecha_hora", fecha_hora},
                       {"motivo", "Control"},
                       {"notas", nullptr}};
    return write_call("create_cita", {{"data", data}}, sql::citas::INSERT,
                      {paciente_id, fecha_hora, std::string("Control"), std::monostate{}});
}

// The estado comes before the id in the bound values, the reverse of the order in the arguments.
Call update_cita_estado(std::int64_t id, const std::string& estado) {
    return write_call("update_cita_estado", {{"id", id}, {"estado", estado}},
                      sql::citas::UPDATE_ESTADO, {estado, id});
}

// Pads to two digits: 5 gives "05", 12 gives "12".
std::string two_digits(std::int64_t value) {
    return concat({value < 10 ? "0" : "", std::to_string(value)});
}

} // namespace

Call list_pacientes() {
    return read_call("get_pacientes", json::object(), sql::pacientes::LIST, {});
}

// The search text is wrapped in % on both sides, so "ana" binds "%ana%".
Call search_pacientes(std::string_view text) {
    return read_call("get_pacientes", {{"search", text}}, sql::pacientes::SEARCH,
                     {concat({"%", text, "%"})});
}

Call list_consultas(std::int64_t paciente_id) {
    return read_call("get_consultas", {{"pacienteId", paciente_id}}, sql::consultas::LIST,
                     {paciente_id});
}

Call list_citas(std::string_view start, std::string_view end) {
    return read_call("get_citas", {{"fechaInicio", start}, {"fechaFin", end}}, sql::citas::RANGE,
                     {std::string(start), std::string(end)});
}

// Only the ci depends on `variant`: 4,000,000 plus the variant, followed by " LP". Variant 12
// gives "4000012 LP", so each index of mixed_calls yields a distinct one. The eleven fields are
// bound in the listed order, with the two emergency contacts as NULL.
Call create_paciente(std::uint64_t variant) {
    const json data = {{"nombre", "María José"},
                       {"apellido", "Peñaranda Núñez"},
                       {"fecha_nacimiento", "1987-06-15"},
                       {"sexo", "F"},
                       {"ci", std::to_string(4'000'000 + variant) + " LP"},
                       {"telefono", "71234567"},
                       {"email", "maria.jose@correo.bo"},
                       {"direccion", "Calle Jaén Nº 12"},
                       {"ocupacion", "Contadora"},
                       {"contacto_emergencia", nullptr},
                       {"telefono_emergencia", nullptr}};
    std::vector<db::SqlValue> values;
    for (const char* key :
         {"nombre", "apellido", "fecha_nacimiento", "sexo", "ci", "telefono", "email", "direccion",
          "ocupacion", "contacto_emergencia", "telefono_emergencia"})
        values.push_back(text_or_null(data[key]));
    return write_call("create_paciente", {{"data", data}}, sql::pacientes::INSERT,
                      std::move(values));
}

// Binds ten values: the patient id, seven texts in the listed order, the substitute for
// actividad_fisica, then antecedentes_familiares. Only medicamentos_actuales depends on `variant`.
Call upsert_antecedentes(std::int64_t paciente_id, std::uint64_t variant) {
    const json data = {
        {"paciente_id", paciente_id},
        {"alergias", "Penicilina"},
        {"enfermedades_cronicas", "Hipertensión arterial"},
        {"medicamentos_actuales", concat({"Losartán 50 mg, dosis ", std::to_string(variant)})},
        {"cirugias_previas", nullptr},
        {"hospitalizaciones", nullptr},
        {"tabaco", "no"},
        {"alcohol", "ocasional"},
        {"actividad_fisica", nullptr},
        {"antecedentes_familiares", "Diabetes (madre)"}};
    std::vector<db::SqlValue> values{paciente_id};
    for (const char* key : {"alergias", "enfermedades_cronicas", "medicamentos_actuales",
                            "cirugias_previas", "hospitalizaciones", "tabaco", "alcohol"})
        values.push_back(text_or_null(data[key]));
    values.emplace_back(std::string("sedentario")); // the fallback of a null actividad_fisica
    values.push_back(text_or_null(data["antecedentes_familiares"]));
    return write_call("upsert_antecedentes", {{"data", data}}, sql::antecedentes::UPSERT,
                      std::move(values));
}

// The same seed, count, write_percent and size always give the same list, with one call per index.
std::vector<Call> mixed_calls(std::uint64_t seed, std::size_t count, int write_percent,
                              const FixtureSize& size) {
    static constexpr std::array<std::string_view, 6> SEARCHES{"ana", "Pérez", "quispe",
                                                              "Mar", "7123",  "Sofía"};
    Random draw(seed);
    std::vector<Call> calls;
    calls.reserve(count);
    for (std::size_t index = 0; index < count; ++index) {
        // Every iteration draws a patient, a day in 1..28 and a month whether they are used or
        // not, keeping the draw sequence regular. Then a draw of 1..100 picks a write when it is
        // at most write_percent, so 20 gives about one write in five.
        const std::int64_t paciente = draw.between(1, size.pacientes);
        const std::int64_t day = draw.between(1, 28);
        const std::string month = two_digits(draw.between(1, 12));
        if (draw.between(1, 100) <= write_percent) {
            // Writes split over five kinds. `index` serves as the variant, so created patients and
            // consultation reasons differ within one list. The cita updated is any id in
            // 1..size.citas, and new citas fall at 10:30 on a 2026 date.
            switch (draw.next() % 5) {
            case 0:
                calls.push_back(create_paciente(index));
                break;
            case 1:
                calls.push_back(upsert_antecedentes(paciente, index));
                break;
            case 2:
                calls.push_back(create_consulta(paciente, index));
                break;
            case 3:
                calls.push_back(create_cita(
                    paciente, concat({"2026-", month, "-", two_digits(day), "T10:30:00"})));
                break;
            default:
                calls.push_back(update_cita_estado(draw.between(1, size.citas),
                                                   draw.next() % 2 ? "completada" : "cancelada"));
                break;
            }
            continue;
        }
        // The reads of the screens: the patient list and search, a patient's record with its
        // history and consultations, a week of the agenda, the dashboard's count, the profile.
        switch (draw.next() % 8) {
        // Eight kinds of read are chosen by next() % 8, with the profile taking the default case.
        case 0:
            calls.push_back(list_pacientes());
            break;
        case 1:
            calls.push_back(search_pacientes(SEARCHES[draw.next() % SEARCHES.size()]));
            break;
        case 2:
            calls.push_back(get_paciente(paciente));
            break;
        case 3:
            calls.push_back(get_antecedentes(paciente));
            break;
        case 4:
            calls.push_back(list_consultas(paciente));
            break;
        case 5: {
            // The range spans seven days by adding 7 to the day before formatting: day 3 of month
            // 05 gives 2025-05-03T00:00:00 to 2025-05-10T00:00:00.
            const std::string start = concat({"2025-", month, "-", two_digits(day), "T00:00:00"});
            const std::string end = concat({"2025-", month, "-", two_digits(day + 7), "T00:00:00"});
            calls.push_back(list_citas(start, end));
            break;
        }
        case 6:
            calls.push_back(
                read_call("get_patient_count", json::object(), sql::pacientes::COUNT, {}));
            break;
        default:
            calls.push_back(read_call("get_medico_perfil", json::object(), sql::perfil::GET, {}));
            break;
        }
    }
    return calls;
}

} // namespace vurna::bench
