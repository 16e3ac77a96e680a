/*
 * Tests the commands that store a patient's medical history and the single physician profile,
 * running each command by name with JSON arguments through ok, which expects success, and error,
 * which returns the failure message. SetUp creates two patients, and history reads back the stored
 * history row for one of them. The tests show that null or absent fields take fixed fallbacks or
 * stay null, and that a second upsert replaces the whole record while keeping its row. They also
 * show that database constraints refuse bad values and leave the stored data unchanged.
 */
#include "command_fixture.h"

namespace vurna::commands::testing {
namespace {

using nlohmann::json;

// Two patients are created so a test can show that an upsert for one gives the other no history.
class AntecedentesTest : public CommandTest {
protected:
    void SetUp() override {
        CommandTest::SetUp();
        patient = create_patient("Ana", "Pérez");
        other = create_patient("Luis", "Rojas");
    }

    // Answers null while the patient has no history row yet, as the first test checks.
    json history(std::int64_t id) { return ok("get_antecedentes", {{"pacienteId", id}}); }

    // Both ids are zero until SetUp fills them from create_patient.
    std::int64_t patient = 0;
    std::int64_t other = 0;
};

// Sending only paciente_id fills tabaco, alcohol and actividad_fisica with fallbacks and leaves
// every other text column null, while id and updated_at are set by the store.
TEST_F(AntecedentesTest, OnlyThePatientIdStoresTheFallbacksAndNulls) {
    EXPECT_EQ(history(patient), nullptr);
    // A successful upsert answers null rather than the stored row.
    EXPECT_EQ(ok("upsert_antecedentes", {{"data", {{"paciente_id", patient}}}}), nullptr);
    const json row = history(patient);
    EXPECT_EQ(row["tabaco"], "no");
    EXPECT_EQ(row["alcohol"], "no");
    EXPECT_EQ(row["actividad_fisica"], "sedentario");
    // The failing column's name is streamed so a broken check names it.
    for (const char* key : {"alergias", "enfermedades_cronicas", "medicamentos_actuales",
                            "cirugias_previas", "hospitalizaciones", "antecedentes_familiares"})
        EXPECT_EQ(row[key], nullptr) << key;
    EXPECT_EQ(row["paciente_id"], patient);
    EXPECT_TRUE(row["id"].is_number_integer());
    EXPECT_TRUE(row["updated_at"].is_string());
}

// A null tabaco gets the fallback, but an empty string is passed through unchanged and is rejected
// by the CHECK on tabaco.
TEST_F(AntecedentesTest, FallbacksCoverNullButNotTheEmptyText) {
    EXPECT_EQ(ok("upsert_antecedentes", {{"data",
                                          {{"paciente_id", patient},
                                           {"tabaco", nullptr},
                                           {"alcohol", "ocasional"},
                                           {"actividad_fisica", "corre a diario"}}}}),
              nullptr);
    const json row = history(patient);
    EXPECT_EQ(row["tabaco"], "no");
    EXPECT_EQ(row["alcohol"], "ocasional");
    EXPECT_EQ(row["actividad_fisica"], "corre a diario"); // no CHECK on this column

    // The message is the database error passed through word for word.
    EXPECT_EQ(error("upsert_antecedentes", {{"data", {{"paciente_id", patient}, {"tabaco", ""}}}}),
              "error returned from database: (code: 275) CHECK constraint failed: tabaco IN "
              "('no','ex','si')");
    // Comparing the whole row shows the refused call made no partial write.
    EXPECT_EQ(history(patient), row); // a refused upsert leaves the row as it was
}

// A second upsert is a full replacement, not a merge, so any field it omits returns to null or to
// its fallback.
TEST_F(AntecedentesTest, SecondUpsertKeepsTheRowAndReplacesEveryText) {
    ok("upsert_antecedentes", {{"data",
                                {{"paciente_id", patient},
                                 {"alergias", "penicilina"},
                                 {"tabaco", "si"},
                                 {"hospitalizaciones", "2019"}}}});
    const json first = history(patient);
    // updated_at is set back so the later checks can show the upsert rewrote it rather than
    // keeping the old value or the sent "x".
    sql("UPDATE antecedentes SET updated_at = '2020-01-01 00:00:00'");
    // An input id naming another row and an updated_at are both without effect.
    ok("upsert_antecedentes",
       {{"data",
         {{"id", 999}, {"paciente_id", patient}, {"alergias", "ninguna"}, {"updated_at", "x"}}}});
    const json second = history(patient);
    EXPECT_EQ(second["id"], first["id"]);
    EXPECT_EQ(second["alergias"], "ninguna");
    // hospitalizaciones is omitted the second time and so becomes null, and tabaco drops from "si"
    // back to the "no" fallback.
    EXPECT_EQ(second["hospitalizaciones"], nullptr);
    EXPECT_EQ(second["tabaco"], "no");
    EXPECT_NE(second["updated_at"], "2020-01-01 00:00:00");
    EXPECT_NE(second["updated_at"], "x");
    EXPECT_EQ(history(other), nullptr);
    // A single row shows the existing row was updated and no row was inserted under the sent id
    // 999.
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM antecedentes"), 1);
}

// No patient 77 exists, so the foreign key refuses the insert and the table stays empty.
TEST_F(AntecedentesTest, UnknownPatientIsRefusedByTheForeignKey) {
    EXPECT_EQ(error("upsert_antecedentes", {{"data", {{"paciente_id", 77}}}}),
              "error returned from database: (code: 787) FOREIGN KEY constraint failed");
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM antecedentes"), 0);
}

using PerfilTest = CommandTest;

// Fills optional fields such as ciudad, especialidad and telefono so the replacement test can show
// that an upsert omitting them clears them.
const json PERFIL = {{"nombre", "Carla"},
                     {"apellido", "Mamani"},
                     {"especialidad", "Medicina general"},
                     {"matricula_ministerio_salud", "M-123"},
                     {"ciudad", "La Paz"},
                     {"membrete_tipo", "imagen"},
                     {"telefono", "700"}};

// Before any upsert, get answers null and has answers false; the first upsert creates the profile
// as row 1.
TEST_F(PerfilTest, ProfileExistsOnlyAfterTheFirstUpsertAsRowOne) {
    EXPECT_EQ(ok("get_medico_perfil"), nullptr);
    EXPECT_EQ(ok("has_medico_perfil"), false);
    EXPECT_EQ(ok("upsert_medico_perfil", {{"data", PERFIL}}), nullptr);
    EXPECT_EQ(ok("has_medico_perfil"), true);
    const json row = ok("get_medico_perfil");
    EXPECT_EQ(row["id"], 1);
    EXPECT_EQ(row["ciudad"], "La Paz");
    EXPECT_EQ(row["membrete_tipo"], "imagen");
    // membrete_imagen_path is absent from PERFIL and so is stored as null.
    EXPECT_EQ(row["membrete_imagen_path"], nullptr);
}

// Both timestamps are set back so the test can show that created_at survives the replacement while
// updated_at is rewritten.
TEST_F(PerfilTest, SecondUpsertReplacesEveryFieldAndKeepsCreation) {
    ok("upsert_medico_perfil", {{"data", PERFIL}});
    sql("UPDATE medico_perfil SET created_at = '2020-01-01 00:00:00', "
        "updated_at = '2020-01-01 00:00:00'");
    // An id inside `data` is ignored: the profile is always row 1.
    ok("upsert_medico_perfil", {{"data",
                                 {{"id", 5},
                                  {"nombre", "Carla"},
                                  {"apellido", "Mamani"},
                                  {"matricula_ministerio_salud", "M-124"}}}});
    const json row = ok("get_medico_perfil");
    EXPECT_EQ(row["id"], 1);
    EXPECT_EQ(row["matricula_ministerio_salud"], "M-124");
    EXPECT_EQ(row["ciudad"], nullptr);        // no table default through the upsert
    EXPECT_EQ(row["membrete_tipo"], "texto"); // the fallback
    EXPECT_EQ(row["especialidad"], nullptr);
    EXPECT_EQ(row["telefono"], nullptr);
    EXPECT_EQ(row["created_at"], "2020-01-01 00:00:00");
    EXPECT_NE(row["updated_at"], "2020-01-01 00:00:00");
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM medico_perfil"), 1);
}

// The membrete_tipo fallback applies only when the field is missing or null; an empty string is
// kept as sent, and no constraint refuses it.
TEST_F(PerfilTest, EmptyMembreteTipoIsStoredAsSent) {
    json data = PERFIL;
    data["membrete_tipo"] = "";
    ok("upsert_medico_perfil", {{"data", data}});
    EXPECT_EQ(ok("get_medico_perfil")["membrete_tipo"], "");
}

} // namespace
} // namespace vurna::commands::testing
