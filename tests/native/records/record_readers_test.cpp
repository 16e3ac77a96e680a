/*
 * Tests the JSON readers that turn a parsed nlohmann::json value into a Result holding either a
 * record or an error text. A table maps each record's name to a lambda that runs its reader and
 * folds the Result into "ok" or the error text, so one case table can drive all eight readers. The
 * cases fix the exact texts for wrong top-level types, missing fields, wrong field types and the
 * array form, and which fault is reported when there are several. Further tests check filled
 * fields, field lookups by key, and the object and array readers called on their own.
 */
#include "records/antecedentes.h"
#include "records/certificados.h"
#include "records/citas.h"
#include "records/consultas.h"
#include "records/pacientes.h"
#include "records/perfil.h"
#include "records/recetas.h"

#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <nlohmann/json.hpp>

namespace vurna::records {
namespace {

using nlohmann::json;

// Folds a Result into one comparable string, so success and failure cases share one expected
// column. It relies on Result testing true when it holds a value.
template <class T>
std::string outcome(const Result<T>& result) {
    return result ? "ok" : result.error();
}

// Each record's reader, by the record's name.
const std::map<std::string_view, std::function<std::string(const json&)>> readers = {
    {"NuevoPaciente", [](const json& v) { return outcome(nuevo_paciente_from_json(v)); }},
    {"UpdatePaciente", [](const json& v) { return outcome(update_paciente_from_json(v)); }},
    {"Antecedentes", [](const json& v) { return outcome(antecedentes_from_json(v)); }},
    {"NuevaConsulta", [](const json& v) { return outcome(nueva_consulta_from_json(v)); }},
    {"NuevaReceta", [](const json& v) { return outcome(nueva_receta_from_json(v)); }},
    {"NuevoCertificado", [](const json& v) { return outcome(nuevo_certificado_from_json(v)); }},
    {"NuevaCita", [](const json& v) { return outcome(nueva_cita_from_json(v)); }},
    {"UpsertMedicoPerfil",
     [](const json& v) { return outcome(upsert_medico_perfil_from_json(v)); }},
};

// Only paciente_id, fecha and diagnostico are present, and the object reader still accepts it as a
// NuevaConsulta.
constexpr const char* consulta_minima =
    R"({"paciente_id":1,"fecha":"2026-04-05","diagnostico":"Gripe"})";

// Each case names a reader, a JSON text and the outcome it must give. Error texts name a whole
// record as "struct X", an integer field as i64 and a real field as f64. The two large ids differ
// because nlohmann keeps 9223372036854775808 as an unsigned integer, which is too big for i64,
// while 99999999999999999999 does not fit any integer type and is parsed as the double 1e+20, so
// it is reported as a floating point.
TEST(RecordReaders, ReportTheFaultsOfEachForm) {
    const struct {
        std::string_view record;
        std::string json;
        std::string outcome;
    } cases[] = {
        // Neither object nor array.
        {"NuevaCita", "null", "invalid type: null, expected struct NuevaCita"},
        {"NuevaCita", R"("x")", R"(invalid type: string "x", expected struct NuevaCita)"},
        {"NuevaCita", "5", "invalid type: integer `5`, expected struct NuevaCita"},
        {"NuevaCita", "true", "invalid type: boolean `true`, expected struct NuevaCita"},
        {"UpdatePaciente", "2.5",
         "invalid type: floating point `2.5`, expected struct UpdatePaciente"},
        // Keys match field names exactly: "Nombre" is skipped, so `nombre` is missing.
        {"NuevoPaciente", R"({"Nombre":"Ana","apellido":"Paz"})", "missing field `nombre`"},
        {"NuevoPaciente", R"({"nombre":null,"apellido":"Paz"})",
         "invalid type: null, expected a string"},
        {"NuevoPaciente", R"({"nombre":"Ana","apellido":"Paz","sexo":null})", "ok"},
        {"NuevoCertificado", "{}", "missing field `paciente_id`"},
        // Missing fields are reported in declaration order.
        {"NuevaReceta", R"({"paciente_id":1})", "missing field `fecha`"},
        {"NuevaReceta", R"({"paciente_id":1,"fecha":"2026-04-05"})",
         "missing field `medicamentos`"},
        {"UpsertMedicoPerfil", R"({"nombre":"Ana","apellido":"Paz"})",
         "missing field `matricula_ministerio_salud`"},
        {"Antecedentes", "{}", "missing field `paciente_id`"},
        {"Antecedentes", R"({"paciente_id":1})", "ok"},
        // Integer fields.
        {"NuevoCertificado", R"({"paciente_id":3.0,"fecha":"2026-04-05","texto_certificado":"t"})",
         "invalid type: floating point `3.0`, expected i64"},
        {"NuevoCertificado",
         R"({"paciente_id":9223372036854775808,"fecha":"f","texto_certificado":"t"})",
         "invalid value: integer `9223372036854775808`, expected i64"},
        {"NuevoCertificado",
         R"({"paciente_id":99999999999999999999,"fecha":"f","texto_certificado":"t"})",
         "invalid type: floating point `1e+20`, expected i64"},
        {"NuevoCertificado", R"({"paciente_id":"3","fecha":"f","texto_certificado":"t"})",
         R"(invalid type: string "3", expected i64)"},
        {"NuevoCertificado", R"({"paciente_id":-7,"fecha":"f","texto_certificado":"t"})", "ok"},
        {"NuevaReceta", R"({"consulta_id":"9","paciente_id":1,"fecha":"f","medicamentos":"[]"})",
         R"(invalid type: string "9", expected i64)"},
        // Real fields take any number.
        {"NuevaConsulta", R"({"paciente_id":1,"fecha":"f","diagnostico":"d","peso":70})", "ok"},
        {"NuevaConsulta", R"({"paciente_id":1,"fecha":"f","diagnostico":"d","peso":"70"})",
         R"(invalid type: string "70", expected f64)"},
        // The first faulty entry in key order wins, also over missing fields.
        {"NuevaConsulta", R"({"fecha":5,"diagnostico":7})",
         "invalid type: integer `7`, expected a string"},
        {"NuevaConsulta", R"({"diagnostico":7,"fecha":"2026-04-05"})",
         "invalid type: integer `7`, expected a string"},
        {"NuevaConsulta", R"({"peso":"a","anamnesis":1})",
         "invalid type: integer `1`, expected a string"},
        {"NuevaCita", R"({"notas":5})", "invalid type: integer `5`, expected a string"},
        // Keys that name no field are not examined, whatever they hold.
        {"NuevaCita", R"({"paciente_id":1,"fecha_hora":"f","estado":{"x":[1,{}]}})", "ok"},
        {"NuevaCita", R"({"paciente_id":1,"fecha_hora":"f","zz":null,"":[]})", "ok"},
        // A key written twice arrives once, with the value written last.
        {"NuevaCita", R"({"paciente_id":"x","fecha_hora":"f","paciente_id":1})", "ok"},
        // Array form.
        {"NuevaCita", R"([1,"2026-04-05T09:30:00",null,null])", "ok"},
        {"NuevaCita", R"([1,"2026-04-05T09:30:00"])",
         "invalid length 2, expected struct NuevaCita with 4 elements"},
        {"NuevaCita", "[]", "invalid length 0, expected struct NuevaCita with 4 elements"},
        {"NuevaCita", R"([1,"f",null,null,5])",
         "invalid length 5, expected fewer elements in array"},
        {"NuevaCita", R"(["1","2026-04-05T09:30:00"])",
         R"(invalid type: string "1", expected i64)"},
        {"NuevaCita", R"([1,"f",3,null,5])", "invalid type: integer `3`, expected a string"},
        {"NuevaCita", R"([1,null])", "invalid type: null, expected a string"},
        {"UpdatePaciente", R"(["Ana"])",
         "invalid length 1, expected struct UpdatePaciente with 11 elements"},
        {"NuevoPaciente", R"(["Ana"])",
         "invalid length 1, expected struct NuevoPaciente with 11 elements"},
    };
    // readers.at throws for a record name missing from the table, and json::parse throws on
    // malformed text. Either one ends the test instead of letting the case pass. The streamed
    // record and text identify which case failed.
    for (const auto& c : cases) {
        const std::string got = readers.at(c.record)(json::parse(c.json));
        EXPECT_EQ(got, c.outcome) << c.record << " " << c.json;
    }
}

// field_counts must track each record's declared field count. For example, NuevaCita has 4 fields,
// so [] must give "invalid length 0, expected struct NuevaCita with 4 elements". A
// default-constructed json is null, which must name the record as the expected struct.
TEST(RecordReaders, EmptyArraysNameEachRecordAndItsFieldCount) {
    const std::map<std::string_view, int> field_counts = {
        {"NuevoPaciente", 11}, {"UpdatePaciente", 11},     {"Antecedentes", 12},
        {"NuevaConsulta", 19}, {"NuevaReceta", 5},         {"NuevoCertificado", 3},
        {"NuevaCita", 4},      {"UpsertMedicoPerfil", 10},
    };
    for (const auto& [record, count] : field_counts) {
        EXPECT_EQ(readers.at(record)(json::array()), "invalid length 0, expected struct " +
                                                         std::string(record) + " with " +
                                                         std::to_string(count) + " elements");
        EXPECT_EQ(readers.at(record)(json()),
                  "invalid type: null, expected struct " + std::string(record));
    }
    // These functions return the same "struct X" text that the type errors embed.
    EXPECT_EQ(nuevo_paciente_describe_expected(), "struct NuevoPaciente");
    EXPECT_EQ(update_paciente_describe_expected(), "struct UpdatePaciente");
    EXPECT_EQ(upsert_medico_perfil_describe_expected(), "struct UpsertMedicoPerfil");
}

// Negative ids and empty or space-padded strings are kept as written, and the integer 70 fills the
// real field peso as 70.0. An absent key (temperatura) and an explicit null (motivo_consulta) both
// leave an optional field without a value.
TEST(RecordReaders, ObjectFormFillsTheFields) {
    auto consulta = nueva_consulta_from_json(json::parse(
        R"({"paciente_id":-7,"fecha":"2026-04-05","diagnostico":"","peso":70,"talla":1.7,
            "pa_sistolica":120,"motivo_consulta":null,"anamnesis":" tos "})"));
    // ASSERT ends the test before value() is read from a failed Result, and it prints the reader's
    // error.
    ASSERT_TRUE(consulta.ok()) << consulta.error();
    const NuevaConsulta& c = consulta.value();
    EXPECT_EQ(c.paciente_id, -7);
    EXPECT_EQ(c.fecha, "2026-04-05");
    EXPECT_EQ(c.diagnostico, "");
    EXPECT_EQ(c.peso, 70.0);
    EXPECT_EQ(c.talla, 1.7);
    EXPECT_EQ(c.pa_sistolica, 120);
    EXPECT_EQ(c.temperatura, std::nullopt);
    EXPECT_EQ(c.motivo_consulta, std::nullopt);
    EXPECT_EQ(c.anamnesis, " tos ");

    // Key order in the object does not matter, since apellido comes before nombre. Absent sexo
    // gives no value.
    auto paciente = update_paciente_from_json(
        json::parse(R"({"apellido":"Peña","nombre":"Ana","email":"a@b.bo","ci":""})"));
    ASSERT_TRUE(paciente.ok()) << paciente.error();
    EXPECT_EQ(paciente.value().nombre, "Ana");
    EXPECT_EQ(paciente.value().apellido, "Peña");
    EXPECT_EQ(paciente.value().email, "a@b.bo");
    EXPECT_EQ(paciente.value().ci, "");
    EXPECT_EQ(paciente.value().sexo, std::nullopt);
}

// In the array form, position i fills the i-th declared field, and null in an optional position
// gives no value.
TEST(RecordReaders, ArrayFormReadsFieldsInDeclarationOrder) {
    auto cita = nueva_cita_from_json(json::parse(R"([3,"2026-04-05T09:30:00",null,"traer"])"));
    ASSERT_TRUE(cita.ok()) << cita.error();
    EXPECT_EQ(cita.value().paciente_id, 3);
    EXPECT_EQ(cita.value().fecha_hora, "2026-04-05T09:30:00");
    EXPECT_EQ(cita.value().motivo, std::nullopt);
    EXPECT_EQ(cita.value().notas, "traer");

    // This calls the array reader directly rather than going through the form choice. The five
    // positions are consulta_id, paciente_id, fecha, medicamentos and indicaciones_generales.
    // medicamentos is taken as the string "[]", not as an array.
    auto receta = nueva_receta_from_json_array(json::parse(R"([null,2,"f","[]","x"])"));
    ASSERT_TRUE(receta.ok()) << receta.error();
    EXPECT_EQ(receta.value().consulta_id, std::nullopt);
    EXPECT_EQ(receta.value().paciente_id, 2);
    EXPECT_EQ(receta.value().medicamentos, "[]");
    EXPECT_EQ(receta.value().indicaciones_generales, "x");
}

// Lookups return a key's position in declaration order, or nullopt when no field name matches
// exactly; case counts, so "Nombre" finds nothing. nueva_cita has no estado field, which is why an
// estado key was ignored above. upsert_medico_perfil has no id field.
TEST(RecordReaders, FieldLookupIsExactAndInDeclarationOrder) {
    EXPECT_EQ(paciente_input_field_index("nombre"), 0u);
    EXPECT_EQ(paciente_input_field_key("telefono_emergencia"), 10u);
    EXPECT_EQ(paciente_input_field_key("Nombre"), std::nullopt);
    EXPECT_EQ(antecedentes_field_index("updated_at"), 11u);
    EXPECT_EQ(nueva_consulta_field_index("diagnostico"), 14u);
    EXPECT_EQ(nueva_receta_field_index("consulta_id"), 0u);
    EXPECT_EQ(nuevo_certificado_field_key("texto_certificado"), 2u);
    EXPECT_EQ(nueva_cita_field_index("estado"), std::nullopt);
    EXPECT_EQ(nueva_cita_field_key("notas"), 3u);
    EXPECT_EQ(upsert_medico_perfil_field_index("id"), std::nullopt);
    EXPECT_EQ(upsert_medico_perfil_field_index("matricula_ministerio_salud"), 3u);
}

// The object reader given an empty object reports the first declared field as missing. The array
// reader given four elements for the three-field NuevoCertificado reports too many elements.
TEST(RecordReaders, ObjectAndArrayReadersWorkOnTheirOwn) {
    const json object = json::parse(consulta_minima);
    EXPECT_TRUE(nueva_consulta_from_json_object(object).ok());
    EXPECT_EQ(paciente_input_from_json_object(json::object()).error(), "missing field `nombre`");
    EXPECT_EQ(nuevo_certificado_from_json_array(json::parse(R"([1,"f","t",null])")).error(),
              "invalid length 4, expected fewer elements in array");
}

} // namespace
} // namespace vurna::records
