/*
 * Tests consultations, prescriptions and certificates through the command fixture: which fields
 * are stored and answered, newest-first ordering, lists that fail as a whole, and foreign keys.
 * SetUp makes two patients so that lists can be shown to hold only one patient's notes. Direct SQL
 * pins created_at values that no command sets, which makes ties and creation order repeatable.
 */
#include "command_fixture.h"

namespace vurna::commands::testing {
namespace {

using nlohmann::json;

// Consultations, prescriptions and certificates: stored once, listed per patient.
class ClinicalNotesTest : public CommandTest {
protected:
    void SetUp() override {
        CommandTest::SetUp();
        patient = create_patient("Ana", "Pérez");
        other = create_patient("Luis", "Rojas");
    }

    // Every consultation gets diagnostico "J00". The patient and the date overwrite the same keys
    // in more.
    std::int64_t consulta(const std::string& fecha, const json& more = json::object()) {
        json data = more;
        data["paciente_id"] = patient;
        data["fecha"] = fecha;
        data["diagnostico"] = "J00";
        return ok("create_consulta", {{"data", data}}).get<std::int64_t>();
    }

    std::vector<std::int64_t> ids(const json& list) {
        std::vector<std::int64_t> out;
        for (const auto& row : list)
            out.push_back(row["id"].get<std::int64_t>());
        return out;
    }

    std::int64_t patient = 0;
    // Never given any notes, so lists for this patient must come back empty.
    std::int64_t other = 0;
};

TEST_F(ClinicalNotesTest, ConsultationKeepsItsVitalSignsAndNullsAsSent) {
    const auto bare = consulta("2026-04-05");
    const auto full = consulta("2026-04-06", {{"pa_sistolica", 120},
                                              {"temperatura", 36.5},
                                              {"peso", 70},
                                              {"imc", 24.221453287197235},
                                              {"motivo_consulta", ""},
                                              {"proxima_cita", "2026-05-01"}});
    // Newest first by fecha: full (the 6th) comes before bare (the 5th).
    const json list = ok("get_consultas", {{"pacienteId", patient}});
    ASSERT_EQ(ids(list), (std::vector<std::int64_t>{full, bare}));
    // The raw text shows number formatting. peso sent as the integer 70 comes back as 70.0, and
    // imc keeps all its digits.
    const std::string body = call("get_consultas", {{"pacienteId", patient}}).body;
    EXPECT_NE(body.find(R"("temperatura":36.5,)"), std::string::npos) << body;
    EXPECT_NE(body.find(R"("peso":70.0,)"), std::string::npos) << body;
    EXPECT_NE(body.find(R"("imc":24.221453287197235,)"), std::string::npos) << body;
    // An empty string stays empty and is not turned into null.
    EXPECT_EQ(list[0]["motivo_consulta"], "");
    EXPECT_EQ(list[0]["pa_diastolica"], nullptr);
    for (const char* key : {"pa_sistolica", "pa_diastolica", "frecuencia_cardiaca", "temperatura",
                            "saturacion_oxigeno", "frecuencia_respiratoria", "peso", "talla", "imc",
                            "motivo_consulta", "anamnesis", "exploracion_fisica", "cie10_codigo",
                            "tratamiento", "observaciones", "proxima_cita"}) {
        ASSERT_TRUE(list[1].contains(key)) << key;
        EXPECT_EQ(list[1][key], nullptr) << key;
    }
    // The sixteen optional keys above plus five more.
    EXPECT_EQ(list[1].size(), 21u);
}

TEST_F(ClinicalNotesTest, ListsAreNewestFirstByDateThenByCreation) {
    const auto older_date = consulta("2026-04-10");
    const auto same_date_first = consulta("2026-04-05");
    const auto same_date_second = consulta("2026-04-05");
    // The two rows on the 5th are put an hour apart in created_at, so the one created at 09:00
    // must come before the one at 08:00. The row dated the 10th still leads.
    sql("UPDATE consultas SET created_at = '2026-04-05 08:00:00' WHERE id = " +
        std::to_string(same_date_first) + ";" +
        "UPDATE consultas SET created_at = '2026-04-05 09:00:00' WHERE id = " +
        std::to_string(same_date_second));
    EXPECT_EQ(ids(ok("get_consultas", {{"pacienteId", patient}})),
              (std::vector<std::int64_t>{older_date, same_date_second, same_date_first}));
    EXPECT_EQ(ok("get_consultas", {{"pacienteId", other}}), json::array());
    EXPECT_EQ(ok("get_consultas", {{"pacienteId", 404}}), json::array());
    // An unknown patient answers an empty array, exactly "[]", not an error.
    EXPECT_EQ(call("get_consultas", {{"pacienteId", 404}}).body, "[]");
}

// `created_at` holds whole seconds: rows written within one second tie on every date key,
// and the later one must still come first.
TEST_F(ClinicalNotesTest, RowsWrittenWithinOneSecondComeNewestFirst) {
    // Both consultations share a date, so only creation can order them.
    const auto first_visit = consulta("2026-04-05");
    const auto second_visit = consulta("2026-04-05");
    std::vector<std::int64_t> recetas;
    std::vector<std::int64_t> certificados;
    // Two prescriptions and two certificates are made for one patient, in a known order.
    for (int i = 0; i < 2; ++i) {
        recetas.push_back(ok("create_receta", {{"data",
                                                {{"consulta_id", first_visit},
                                                 {"paciente_id", patient},
                                                 {"fecha", "2026-04-05"},
                                                 {"medicamentos", "[]"}}}})
                              .get<std::int64_t>());
        certificados.push_back(
            ok("create_certificado",
               {{"data",
                 {{"paciente_id", patient}, {"fecha", "2026-04-05"}, {"texto_certificado", "x"}}}})
                .get<std::int64_t>());
    }
    // Pins the one second they were written in, whatever second the clock turned during the
    // inserts.
    sql("UPDATE consultas SET created_at = '2026-04-05 10:00:00';"
        "UPDATE recetas SET created_at = '2026-04-05 10:00:00';"
        "UPDATE certificados SET created_at = '2026-04-05 10:00:00'");
    struct Case {
        std::string command;
        json arguments;
        std::vector<std::int64_t> newest_first;
    };
    // With fecha and created_at equal in each pair, the expected order still puts the
    // second-written row first.
    const std::vector<Case> cases = {
        {"get_consultas", {{"pacienteId", patient}}, {second_visit, first_visit}},
        {"get_recetas", {{"pacienteId", patient}}, {recetas[1], recetas[0]}},
        {"get_recetas_consulta", {{"consultaId", first_visit}}, {recetas[1], recetas[0]}},
        {"get_certificados", {{"pacienteId", patient}}, {certificados[1], certificados[0]}},
    };
    // The command name in the message shows which list failed.
    for (const auto& [command, arguments, newest_first] : cases)
        EXPECT_EQ(ids(ok(command, arguments)), newest_first) << command;
}

TEST_F(ClinicalNotesTest, ARowThatCannotBeReadFailsTheWholeList) {
    consulta("2026-04-09");
    const auto broken = consulta("2026-04-05");
    // SQLite lets text sit in a numeric column. Reading it fails, and the whole list fails instead
    // of leaving the row out.
    sql("UPDATE consultas SET pa_sistolica = 'alta' WHERE id = " + std::to_string(broken));
    const std::string text = error("get_consultas", {{"pacienteId", patient}});
    // Only the prefix naming the column is checked.
    EXPECT_TRUE(text.starts_with("error occurred while decoding column \"pa_sistolica\": "))
        << text;
}

TEST_F(ClinicalNotesTest, NotesForAnUnknownPatientOrConsultationAreRefused) {
    const std::string foreign_key =
        "error returned from database: (code: 787) FOREIGN KEY constraint failed";
    EXPECT_EQ(
        error("create_consulta",
              {{"data", {{"paciente_id", 404}, {"fecha", "2026-04-05"}, {"diagnostico", "x"}}}}),
        foreign_key);
    // The patient exists but the consultation does not, so consulta_id is checked as a foreign key
    // too.
    EXPECT_EQ(error("create_receta", {{"data",
                                       {{"paciente_id", patient},
                                        {"consulta_id", 404},
                                        {"fecha", "2026-04-05"},
                                        {"medicamentos", "[]"}}}}),
              foreign_key);
    EXPECT_EQ(
        error("create_certificado",
              {{"data",
                {{"paciente_id", 404}, {"fecha", "2026-04-05"}, {"texto_certificado", "x"}}}}),
        foreign_key);
    // The three counts summed to zero show that no refused create left a row.
    EXPECT_EQ(scalar("SELECT (SELECT COUNT(*) FROM consultas) + (SELECT COUNT(*) FROM recetas) + "
                     "(SELECT COUNT(*) FROM certificados)"),
              0);
}

TEST_F(ClinicalNotesTest, PrescriptionsAreListedPerPatientAndPerConsultation) {
    const auto visit = consulta("2026-04-05");
    // Quotes, an escaped newline and a tab inside the JSON text show that medicamentos is kept as
    // the exact string sent.
    const std::string medicamentos =
        R"([{"nombre":"Paracetamol 500 mg","dosis":"1 comp.","frecuencia":"c/8 h",)"
        R"("duracion":"3 días","indicaciones":"con \"agua\"\n\ttras comer"}])";
    const auto receta = [&](const json& consulta_id, const std::string& fecha) {
        return ok("create_receta", {{"data",
                                     {{"consulta_id", consulta_id},
                                      {"paciente_id", patient},
                                      {"fecha", fecha},
                                      {"medicamentos", medicamentos}}}})
            .get<std::int64_t>();
    };
    // Has no consultation, is dated latest, and comes back with consulta_id null.
    const auto loose = receta(nullptr, "2026-04-07");
    const auto first = receta(visit, "2026-04-06");
    const auto second = receta(visit, "2026-04-01");
    // second is pinned an hour after first, so by consultation it comes first even though its date
    // is earlier.
    sql("UPDATE recetas SET created_at = '2026-04-05 10:00:00' WHERE id = " +
        std::to_string(first) + "; UPDATE recetas SET created_at = '2026-04-05 11:00:00' " +
        "WHERE id = " + std::to_string(second));

    // By consultation: creation alone decides, whatever the dates.
    EXPECT_EQ(ids(ok("get_recetas_consulta", {{"consultaId", visit}})),
              (std::vector<std::int64_t>{second, first}));
    // Per patient, fecha decides first: loose (the 7th), first (the 6th), second (the 1st).
    EXPECT_EQ(ids(ok("get_recetas", {{"pacienteId", patient}})),
              (std::vector<std::int64_t>{loose, first, second}));
    EXPECT_EQ(ok("get_recetas_consulta", {{"consultaId", 404}}), json::array());

    // Index 0 is loose, the newest by date.
    const json stored = ok("get_recetas", {{"pacienteId", patient}})[0];
    EXPECT_EQ(stored["medicamentos"], medicamentos);
    EXPECT_EQ(stored["consulta_id"], nullptr);
    EXPECT_EQ(stored["indicaciones_generales"], nullptr);
}

TEST_F(ClinicalNotesTest, CertificatesKeepTheirTextByteForByte) {
    // Holds CRLF, tab and non-ASCII characters, which must come back unchanged.
    const std::string texto = "Certifico que la paciente\nAna Pérez Ñandú\r\nrequiere reposo.\t✓";
    const auto first =
        ok("create_certificado",
           {{"data",
             {{"paciente_id", patient}, {"fecha", "2026-04-05"}, {"texto_certificado", texto}}}});
    // An empty certificate text is accepted, and its later date puts it first.
    const auto later = ok(
        "create_certificado",
        {{"data", {{"paciente_id", patient}, {"fecha", "2026-04-09"}, {"texto_certificado", ""}}}});
    const json list = ok("get_certificados", {{"pacienteId", patient}});
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0]["id"], later);
    EXPECT_EQ(list[1]["id"], first);
    EXPECT_EQ(list[1]["texto_certificado"], texto);
    EXPECT_EQ(list[0]["texto_certificado"], "");
    EXPECT_EQ(ok("get_certificados", {{"pacienteId", other}}), json::array());
}

} // namespace
} // namespace vurna::commands::testing
