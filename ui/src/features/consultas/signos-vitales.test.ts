import { describe, expect, it } from "vitest";
import {
  chipsSignosVitales,
  signoVitalAceptado,
  type SignoVitalTecleado,
} from "@/features/consultas/signos-vitales";
import type { Consulta } from "@/lib/records";

describe("signoVitalAceptado", () => {
  it.each<[SignoVitalTecleado, string, number | null]>([
    ["pa_sistolica", "120", 120],
    ["pa_sistolica", "0", null], // must be above 0
    ["pa_diastolica", "80.5", null], // must be whole
    ["frecuencia_cardiaca", "0", null],
    ["frecuencia_cardiaca", "72", 72],
    ["temperatura", "36.5", 36.5],
    ["temperatura", "-1", null],
    ["saturacion_oxigeno", "0", 0], // 0 is a valid saturation
    ["saturacion_oxigeno", "100", 100],
    ["saturacion_oxigeno", "101", null],
    ["frecuencia_respiratoria", "16", 16],
    ["peso", "70.4", 70.4],
    ["peso", "0", null],
    ["talla", "175.5", 175.5],
    ["talla", "", null], // empty
  ])("%s %j is sent as %s", (campo, text, expected) => {
    expect(signoVitalAceptado(campo, text)).toBe(expected);
  });
});

const sinSignos: Consulta = {
  id: 1,
  paciente_id: 1,
  fecha: "2026-04-05",
  pa_sistolica: null,
  pa_diastolica: null,
  frecuencia_cardiaca: null,
  temperatura: null,
  saturacion_oxigeno: null,
  frecuencia_respiratoria: null,
  peso: null,
  talla: null,
  imc: null,
  motivo_consulta: null,
  anamnesis: null,
  exploracion_fisica: null,
  diagnostico: "Resfrío común",
  cie10_codigo: null,
  tratamiento: null,
  observaciones: null,
  proxima_cita: null,
  created_at: "2026-04-05 14:00:00",
};

describe("chipsSignosVitales", () => {
  it("shows every recorded value with its unit, numbers in their shortest form", () => {
    expect(
      chipsSignosVitales({
        ...sinSignos,
        pa_sistolica: 120,
        pa_diastolica: 80,
        frecuencia_cardiaca: 72,
        temperatura: 37.0,
        saturacion_oxigeno: 98,
        frecuencia_respiratoria: 16,
        peso: 70,
        talla: 175,
        imc: 22.9,
      }),
    ).toEqual([
      { etiqueta: "PA", valor: "120/80 mmHg" },
      { etiqueta: "FC", valor: "72 lpm" },
      { etiqueta: "Temp", valor: "37°C" },
      { etiqueta: "SpO₂", valor: "98%" },
      { etiqueta: "Peso", valor: "70 kg" },
      { etiqueta: "Talla", valor: "175 cm" },
      { etiqueta: "IMC", valor: "22.9" },
    ]);
  });

  it.each<[string, Partial<Consulta>]>([
    ["nothing recorded", {}],
    ["a height alone", { talla: 170 }],
    ["an index and a height alone", { talla: 170, imc: 22.1 }],
    ["the respiratory rate alone", { frecuencia_respiratoria: 18 }],
    ["the systolic pressure alone", { pa_sistolica: 120 }],
    ["a pressure with a 0", { pa_sistolica: 120, pa_diastolica: 0 }],
    ["a saturation of 0", { saturacion_oxigeno: 0 }],
  ])("shows no row for %s", (_case, signos) => {
    expect(chipsSignosVitales({ ...sinSignos, ...signos })).toEqual([]);
  });

  it("leaves out the pressure chip when only one value is set", () => {
    expect(chipsSignosVitales({ ...sinSignos, pa_sistolica: 120, peso: 70 })).toEqual([
      { etiqueta: "Peso", valor: "70 kg" },
    ]);
  });
});
