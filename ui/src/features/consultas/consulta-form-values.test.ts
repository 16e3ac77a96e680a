import { describe, expect, it } from "vitest";
import {
  consultaFormInicial,
  nuevaConsultaDesdeFormulario,
} from "@/features/consultas/consulta-form-values";

describe("nuevaConsultaDesdeFormulario", () => {
  it("sends the keys in order, vital signs as numbers or null and empty texts as null", () => {
    const record = nuevaConsultaDesdeFormulario(7, {
      ...consultaFormInicial("2026-04-05"),
      pa_sistolica: "120",
      pa_diastolica: "80",
      frecuencia_cardiaca: "0",
      temperatura: "-2",
      saturacion_oxigeno: "0",
      peso: "70",
      talla: "175",
      diagnostico: " ",
      anamnesis: "Tos\nfiebre",
    });
    expect(JSON.stringify(record)).toBe(
      '{"paciente_id":7,"fecha":"2026-04-05","pa_sistolica":120,"pa_diastolica":80,' +
        '"frecuencia_cardiaca":null,"temperatura":null,"saturacion_oxigeno":0,' +
        '"frecuencia_respiratoria":null,"peso":70,"talla":175,"imc":22.9,' +
        '"motivo_consulta":null,"anamnesis":"Tos\\nfiebre","exploracion_fisica":null,' +
        '"diagnostico":" ","cie10_codigo":null,"tratamiento":null,"observaciones":null,' +
        '"proxima_cita":null}',
    );
  });
});
