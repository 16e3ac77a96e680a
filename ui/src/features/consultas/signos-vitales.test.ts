import { describe, expect, it } from "vitest";
import {
  chipsSignosVitales,
  numeroTecleado,
  signoVitalAceptado,
  textoConPaso,
  textoNumerico,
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
    ["temperatura", "36,5", 36.5], // a decimal comma, not 365
    ["talla", "170,5", 170.5],
    ["talla", "170.3", 170.3], // off the arrows' 0.5 step, still accepted
    ["peso", " 70 ", 70],
    ["peso", "70kg", null], // no number: the form stops it with a message
  ])("%s %j is sent as %s", (campo, text, expected) => {
    expect(signoVitalAceptado(campo, text)).toBe(expected);
  });
});

describe("numeroTecleado", () => {
  it.each<[string, number | null]>([
    ["36,5", 36.5],
    ["36.5", 36.5],
    [",5", 0.5],
    ["37,", 37],
    ["-2", -2],
    ["", null],
    ["   ", null],
    ["36,5,1", null], // two decimal marks
    ["1.000,5", null],
    ["1e3", null], // no exponents in a vital sign
    ["abc", null],
    [",", null],
  ])("%j reads as %s", (text, expected) => {
    expect(numeroTecleado(text)).toBe(expected);
    expect(textoNumerico(text)).toBe(expected !== null || text.trim() === "");
  });
});

describe("textoConPaso", () => {
  it.each<[string, string, 1 | -1, string | null]>([
    ["36,5", "0.1", 1, "36,6"], // keeps the doctor's comma
    ["36.5", "0.1", -1, "36.4"],
    ["170", "0.5", 1, "170.5"],
    ["170.5", "0.5", 1, "171"],
    ["170.3", "0.5", 1, "170.5"], // off the grid: to the next multiple first
    ["170.3", "0.5", -1, "170"],
    ["0.7", "0.1", 1, "0.8"], // no 0.7999999999
    ["", "1", 1, "1"], // an empty box counts as 0
    ["72", "1", -1, "71"],
    ["abc", "1", 1, null], // no number: the arrows leave it alone
  ])("%j with step %s and arrow %s gives %j", (text, paso, sentido, expected) => {
    expect(textoConPaso(text, paso, sentido)).toBe(expected);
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
