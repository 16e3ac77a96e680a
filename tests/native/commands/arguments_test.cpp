/*
 * Tests how commands check their JSON arguments: each faulty call must fail with an exact message
 * naming the argument and the command, and must leave the database unchanged. SetUp creates one
 * patient and one appointment so the before and after snapshots compare data that actually exists.
 * Further tests show that keys a command does not read are ignored even when malformed, and that
 * an absent optional key behaves the same as an explicit null.
 */
#include "command_fixture.h"

namespace vurna::commands::testing {
namespace {

using nlohmann::json;

// Holds the id of the patient created in SetUp, who also owns the appointment.
class ArgumentsTest : public CommandTest {
protected:
    void SetUp() override {
        CommandTest::SetUp();
        patient = create_patient("Ana", "Pérez");
        // The appointment gives get_citas a row, so the snapshot covers a list that is not empty.
        ok("create_cita",
           {{"data", {{"paciente_id", patient}, {"fecha_hora", "2026-04-06T09:00"}}}});
    }

    // Everything the commands could write, to show that a refused call wrote nothing.
    json snapshot() {
        // A JSON array of the patient, the appointments in range and the row count of each table;
        // equal snapshots before and after show that no command wrote anything.
        return {ok("get_paciente", {{"id", patient}}),
                ok("get_citas", {{"fechaInicio", "2026"}, {"fechaFin", "2027"}}),
                scalar("SELECT COUNT(*) FROM pacientes"),
                scalar("SELECT COUNT(*) FROM antecedentes"),
                scalar("SELECT COUNT(*) FROM consultas"),
                scalar("SELECT COUNT(*) FROM recetas"),
                scalar("SELECT COUNT(*) FROM certificados"),
                scalar("SELECT COUNT(*) FROM citas"),
                scalar("SELECT COUNT(*) FROM medico_perfil")};
    }

    std::int64_t patient = 0;
};

// One refused call: the command name, its arguments and the full error message it must return.
struct Case {
    std::string command;
    json arguments;
    std::string expected;
};

// Each case breaks exactly one rule, or several to show which one is reported first, and every
// case runs against the same database.
TEST_F(ArgumentsTest, FaultyArgumentsAreAnsweredBeforeAnySqlRuns) {
    // A valid appointment record, used to show that update_cita still reports its missing id when
    // data is well formed.
    const json cita = {{"paciente_id", 1}, {"fecha_hora", "2026-04-07T10:00"}};
    // Whole-valued floats such as 5.0 and 5e0 are still refused as floating point,
    // 9223372036854775808 is one past the largest i64, and digit strings are not converted. When
    // several keys are faulty, the first in reading order wins, so get_citas reports the missing
    // fechaInicio rather than the wrongly typed fechaFin. An empty array for upsert_medico_perfil
    // is read as a record listed by position and fails on its length, not its type.
    const std::vector<Case> cases = {
        // An absent required key.
        {"get_paciente", json::object(),
         "invalid args `id` for command `get_paciente`: command get_paciente missing required "
         "key id"},
        // Integers: a decimal point, an exponent, beyond 64 bits, a string of digits, null.
        {"get_paciente",
         {{"id", 5.0}},
         "invalid args `id` for command `get_paciente`: invalid type: floating point `5.0`, "
         "expected i64"},
        {"get_paciente", json::parse(R"({"id":5e0})"),
         "invalid args `id` for command `get_paciente`: invalid type: floating point `5.0`, "
         "expected i64"},
        {"get_paciente", json::parse(R"({"id":9223372036854775808})"),
         "invalid args `id` for command `get_paciente`: invalid value: integer "
         "`9223372036854775808`, expected i64"},
        {"get_antecedentes",
         {{"pacienteId", "1"}},
         "invalid args `pacienteId` for command `get_antecedentes`: invalid type: string \"1\", "
         "expected i64"},
        {"get_consultas",
         {{"pacienteId", nullptr}},
         "invalid args `pacienteId` for command `get_consultas`: invalid type: null, expected "
         "i64"},
        {"get_recetas", json::object(),
         "invalid args `pacienteId` for command `get_recetas`: command get_recetas missing "
         "required key pacienteId"},
        {"get_recetas_consulta",
         {{"consultaId", 1.5}},
         "invalid args `consultaId` for command `get_recetas_consulta`: invalid type: floating "
         "point `1.5`, expected i64"},
        {"get_certificados",
         {{"pacienteId", true}},
         "invalid args `pacienteId` for command `get_certificados`: invalid type: boolean "
         "`true`, expected i64"},
        // Optional text: anything but a string or null.
        {"get_pacientes",
         {{"search", 5}},
         "invalid args `search` for command `get_pacientes`: invalid type: integer `5`, "
         "expected a string"},
        // Several faults: only the first in reading order is reported.
        {"update_paciente",
         {{"id", "x"}, {"data", 5}},
         "invalid args `id` for command `update_paciente`: invalid type: string \"x\", expected "
         "i64"},
        {"update_paciente",
         {{"data", {{"nombre", "Eva"}, {"apellido", "Ruiz"}}}},
         "invalid args `id` for command `update_paciente`: command update_paciente missing "
         "required key id"},
        {"update_paciente",
         {{"id", 1}, {"data", {{"nombre", "Eva"}}}},
         "invalid args `data` for command `update_paciente`: missing field `apellido`"},
        {"update_cita",
         {{"data", cita}},
         "invalid args `id` for command `update_cita`: command update_cita missing required key "
         "id"},
        {"update_cita",
         {{"id", 1}, {"data", {{"paciente_id", 1}}}},
         "invalid args `data` for command `update_cita`: missing field `fecha_hora`"},
        {"update_cita_estado",
         {{"estado", "cancelada"}},
         "invalid args `id` for command `update_cita_estado`: command update_cita_estado "
         "missing required key id"},
        {"update_cita_estado",
         {{"id", 1}, {"estado", nullptr}},
         "invalid args `estado` for command `update_cita_estado`: invalid type: null, expected "
         "a string"},
        {"get_citas",
         {{"fechaFin", 1}},
         "invalid args `fechaInicio` for command `get_citas`: command get_citas missing required "
         "key fechaInicio"},
        {"get_citas",
         {{"fechaInicio", "2026-04-06"}},
         "invalid args `fechaFin` for command `get_citas`: command get_citas missing required "
         "key fechaFin"},
        // Records: not an object or array, a faulty field, a missing field, the array form.
        {"create_cita",
         {{"data", nullptr}},
         "invalid args `data` for command `create_cita`: invalid type: null, expected struct "
         "NuevaCita"},
        {"create_paciente",
         {{"data", {{"nombre", nullptr}, {"apellido", "Ruiz"}}}},
         "invalid args `data` for command `create_paciente`: invalid type: null, expected a "
         "string"},
        {"create_consulta",
         {{"data", {{"paciente_id", 1}, {"fecha", 5}, {"diagnostico", 7}}}},
         "invalid args `data` for command `create_consulta`: invalid type: integer `7`, "
         "expected a string"},
        {"create_receta", json::object(),
         "invalid args `data` for command `create_receta`: command create_receta missing "
         "required key data"},
        {"create_certificado",
         {{"data", json::object()}},
         "invalid args `data` for command `create_certificado`: missing field `paciente_id`"},
        {"upsert_antecedentes",
         {{"data", {{"paciente_id", 1}, {"tabaco", 1}}}},
         "invalid args `data` for command `upsert_antecedentes`: invalid type: integer `1`, "
         "expected a string"},
        {"upsert_medico_perfil",
         {{"data", json::array()}},
         "invalid args `data` for command `upsert_medico_perfil`: invalid length 0, expected "
         "struct UpsertMedicoPerfil with 10 elements"},
        {"backup_db",
         {{"destino", nullptr}},
         "invalid args `destino` for command `backup_db`: invalid type: null, expected a "
         "string"},
        {"backup_db", json::object(),
         "invalid args `destino` for command `backup_db`: command backup_db missing required "
         "key destino"},
    };
    // Taken after SetUp and before any faulty call, so any later difference comes from a refused
    // call.
    const json before = snapshot();
    // The command and the dumped arguments are streamed so a failure shows which case broke.
    for (const Case& c : cases)
        EXPECT_EQ(error(c.command, c.arguments), c.expected) << c.command << c.arguments.dump();
    // Only one snapshot is taken after all cases, so this check covers every refused call at once.
    EXPECT_EQ(snapshot(), before);
}

// get_patient_count reads no keys and returns 1 for the SetUp patient, get_paciente ignores a
// search of 5 that get_pacientes would refuse, and get_citas ignores a fractional id.
TEST_F(ArgumentsTest, KeysACommandDoesNotReadAreIgnoredEvenWhenMalformed) {
    EXPECT_EQ(ok("get_patient_count", {{"id", "x"}, {"extra", {{"a", {1, {2}}}}}}), 1);
    EXPECT_EQ(ok("get_paciente", {{"id", patient}, {"search", 5}})["nombre"], "Ana");
    EXPECT_EQ(ok("get_citas", {{"fechaInicio", "2026"}, {"fechaFin", "2027"}, {"id", 1.5}}).size(),
              1u);
}

// Calling with no arguments and calling with search set to null must return the same patient list.
TEST_F(ArgumentsTest, AnAbsentOptionalKeyReadsAsNull) {
    EXPECT_EQ(ok("get_pacientes"), ok("get_pacientes", {{"search", nullptr}}));
}

} // namespace
} // namespace vurna::commands::testing
