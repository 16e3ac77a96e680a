import { describe, expect, it } from "vitest";
import {
  ANTECEDENTES_DEFAULTS,
  antecedentesFormValues,
  antecedentesRecord,
} from "@/features/pacientes/antecedentes-record";

describe("antecedentesRecord", () => {
  it("sends empty texts as null and the choices, keys in the command's order, no id", () => {
    const record = antecedentesRecord(7, { ...ANTECEDENTES_DEFAULTS, tabaco: "ex" });
    expect(Object.keys(record)).toEqual([
      "paciente_id",
      "alergias",
      "enfermedades_cronicas",
      "medicamentos_actuales",
      "cirugias_previas",
      "hospitalizaciones",
      "tabaco",
      "alcohol",
      "actividad_fisica",
      "antecedentes_familiares",
    ]);
    expect(record).toEqual({
      paciente_id: 7,
      alergias: null,
      enfermedades_cronicas: null,
      medicamentos_actuales: null,
      cirugias_previas: null,
      hospitalizaciones: null,
      tabaco: "ex",
      alcohol: "no",
      actividad_fisica: "sedentario",
      antecedentes_familiares: null,
    });
  });

  it("sends each choice's default when none is chosen, texts as typed", () => {
    const record = antecedentesRecord(7, {
      ...ANTECEDENTES_DEFAULTS,
      alergias: " penicilina ",
      tabaco: "",
      alcohol: "",
      actividad_fisica: "",
    });
    expect(record).toMatchObject({
      alergias: " penicilina ",
      tabaco: "no",
      alcohol: "no",
      actividad_fisica: "sedentario",
    });
  });
});

describe("antecedentesFormValues", () => {
  it("shows null texts empty and null choices as their defaults", () => {
    const values = antecedentesFormValues({
      id: 1,
      paciente_id: 7,
      alergias: "AINE",
      enfermedades_cronicas: null,
      medicamentos_actuales: null,
      cirugias_previas: null,
      hospitalizaciones: null,
      tabaco: null,
      alcohol: "frecuente",
      actividad_fisica: null,
      antecedentes_familiares: null,
      updated_at: "2026-04-05 14:03:27",
    });
    expect(values).toEqual({ ...ANTECEDENTES_DEFAULTS, alergias: "AINE", alcohol: "frecuente" });
  });
});
