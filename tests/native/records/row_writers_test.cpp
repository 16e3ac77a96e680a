#include "records/antecedentes.h"
#include "records/certificados.h"
#include "records/citas.h"
#include "records/consultas.h"
#include "records/pacientes.h"
#include "records/perfil.h"
#include "records/recetas.h"

#include "json/reply.h"
#include <gtest/gtest.h>
#include <limits>
#include <nlohmann/json.hpp>

namespace vurna::records {
namespace {

Paciente ana() {
    Paciente row;
    row.id = 1;
    row.nombre = "Ana";
    row.apellido = "Peña";
    row.sexo = "F";
    row.direccion = "Calle \"Sucre\"\n\t#12 \\ B";
    row.activo = 1;
    row.created_at = "2026-04-05 14:03:27";
    row.updated_at = "";
    return row;
}

TEST(RowWriters, WritesEveryKeyInDeclarationOrderWithNullsForNoValue) {
    std::string out;
    paciente_to_json(out, ana());
    EXPECT_EQ(out, R"({"id":1,"nombre":"Ana","apellido":"Peña","fecha_nacimiento":null,)"
                   R"("sexo":"F","ci":null,"telefono":null,"email":null,)"
                   R"("direccion":"Calle \"Sucre\"\n\t#12 \\ B","ocupacion":null,)"
                   R"("contacto_emergencia":null,"telefono_emergencia":null,"activo":1,)"
                   R"("created_at":"2026-04-05 14:03:27","updated_at":""})");
}

TEST(RowWriters, ConsultaWithoutVitalSignsKeepsThemAsNull) {
    Consulta row;
    row.id = 9;
    row.paciente_id = 1;
    row.fecha = "2026-04-05";
    row.diagnostico = "Cirugía";
    row.created_at = "2026-04-05 14:03:27";
    std::string out;
    consulta_to_json(out, row);
    EXPECT_EQ(out, R"({"id":9,"paciente_id":1,"fecha":"2026-04-05","pa_sistolica":null,)"
                   R"("pa_diastolica":null,"frecuencia_cardiaca":null,"temperatura":null,)"
                   R"("saturacion_oxigeno":null,"frecuencia_respiratoria":null,"peso":null,)"
                   R"("talla":null,"imc":null,"motivo_consulta":null,"anamnesis":null,)"
                   R"("exploracion_fisica":null,"diagnostico":"Cirugía","cie10_codigo":null,)"
                   R"("tratamiento":null,"observaciones":null,"proxima_cita":null,)"
                   R"("created_at":"2026-04-05 14:03:27"})");

    row.temperatura = 36.5;
    row.peso = 70.0;
    row.talla = std::numeric_limits<double>::infinity();
    row.imc = 24.221453287197235;
    row.pa_sistolica = -1;
    out.clear();
    consulta_to_json(out, row);
    EXPECT_NE(out.find(R"("pa_sistolica":-1,)"), std::string::npos) << out;
    EXPECT_NE(out.find(R"("temperatura":36.5,)"), std::string::npos) << out;
    EXPECT_NE(out.find(R"("peso":70.0,"talla":null,"imc":24.221453287197235,)"), std::string::npos)
        << out;
}

TEST(RowWriters, WritesTheOtherRowTypes) {
    Antecedentes antecedentes;
    antecedentes.paciente_id = 3;
    antecedentes.tabaco = "no";
    std::string out;
    antecedentes_to_json(out, antecedentes);
    EXPECT_EQ(out, R"({"id":null,"paciente_id":3,"alergias":null,"enfermedades_cronicas":null,)"
                   R"("medicamentos_actuales":null,"cirugias_previas":null,)"
                   R"("hospitalizaciones":null,"tabaco":"no","alcohol":null,)"
                   R"("actividad_fisica":null,"antecedentes_familiares":null,"updated_at":null})");

    out.clear();
    receta_to_json(out, Receta{5, std::nullopt, 3, "2026-04-05", R"([{"nombre":"Paracetamol"}])",
                               "Reposo", "c"});
    EXPECT_EQ(out, R"({"id":5,"consulta_id":null,"paciente_id":3,"fecha":"2026-04-05",)"
                   R"("medicamentos":"[{\"nombre\":\"Paracetamol\"}]",)"
                   R"("indicaciones_generales":"Reposo","created_at":"c"})");

    out.clear();
    certificado_to_json(out, Certificado{6, 3, "2026-04-05", "Certifico que…", "c"});
    EXPECT_EQ(out, R"({"id":6,"paciente_id":3,"fecha":"2026-04-05",)"
                   R"("texto_certificado":"Certifico que…","created_at":"c"})");

    out.clear();
    cita_to_json(out, Cita{7, 3, "2026-04-05T09:30:00", std::nullopt, "programada", "n", "c", "Ana",
                           std::nullopt});
    EXPECT_EQ(out, R"({"id":7,"paciente_id":3,"fecha_hora":"2026-04-05T09:30:00",)"
                   R"("motivo":null,"estado":"programada","notas":"n","created_at":"c",)"
                   R"("paciente_nombre":"Ana","paciente_apellido":null})");

    out.clear();
    MedicoPerfil perfil;
    perfil.id = 1;
    perfil.nombre = "Luis";
    perfil.apellido = "Quispe";
    perfil.matricula_ministerio_salud = "M-1";
    perfil.ciudad = "Bolivia";
    perfil.membrete_tipo = "texto";
    perfil.created_at = "a";
    perfil.updated_at = "b";
    medico_perfil_to_json(out, perfil);
    EXPECT_EQ(out, R"({"id":1,"nombre":"Luis","apellido":"Quispe","especialidad":null,)"
                   R"("matricula_ministerio_salud":"M-1","telefono":null,"email":null,)"
                   R"("direccion_consultorio":null,"ciudad":"Bolivia","membrete_tipo":"texto",)"
                   R"("membrete_imagen_path":null,"created_at":"a","updated_at":"b"})");
}

TEST(Reply, WritesEachKindOfResult) {
    EXPECT_EQ(json::write_reply_json(std::vector<Paciente>{}), "[]");
    EXPECT_EQ(json::write_reply_json(std::optional<MedicoPerfil>()), "null");
    EXPECT_EQ(json::write_reply_json(std::int64_t{0}), "0");
    EXPECT_EQ(json::write_reply_json(std::int64_t{42}), "42");
    EXPECT_EQ(json::write_reply_json(true), "true");
    EXPECT_EQ(json::write_reply_json(false), "false");
    EXPECT_EQ(json::write_reply_json(nullptr), "null");

    Paciente second = ana();
    second.id = 2;
    const std::string list = json::write_reply_json(std::vector<Paciente>{ana(), second});
    std::string expected = "[";
    paciente_to_json(expected, ana());
    expected += ",";
    paciente_to_json(expected, second);
    expected += "]";
    EXPECT_EQ(list, expected);
    // The page parses the reply as JSON.
    EXPECT_EQ(nlohmann::json::parse(list).at(1).at("apellido"), "Peña");

    std::string one;
    certificado_to_json(one, Certificado{6, 3, "f", "t", "c"});
    EXPECT_EQ(json::write_reply_json(std::optional<Certificado>(Certificado{6, 3, "f", "t", "c"})),
              one);
}

TEST(Reply, StartsWithRoomFor128Bytes) {
    EXPECT_GE(json::write_reply_json(nullptr).capacity(), 128u);
    EXPECT_GE(json::reply_buffer().capacity(), 128u);
}

} // namespace
} // namespace vurna::records
