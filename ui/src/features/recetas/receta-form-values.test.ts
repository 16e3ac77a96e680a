import { describe, expect, it } from "vitest";
import {
  recetaFormInicial,
  recetaFormSchema,
  recetasPageInicial,
  recetasPageSchema,
} from "@/features/recetas/receta-form-values";

const ENTRADA = {
  nombre: "Paracetamol",
  dosis: "",
  frecuencia: "",
  duracion: "",
  indicaciones: "",
};

const issues = (result: { error?: { issues: { path: PropertyKey[]; message: string }[] } }) =>
  result.error?.issues.map((issue) => [issue.path.join("."), issue.message]);

describe("prescription form rules", () => {
  it.each([
    // The dialog never offers to remove the last entry; the rule still refuses an empty list.
    ["no entries", { medicamentos: [] }, [["medicamentos", "Agrega al menos un medicamento"]]],
    ["an entry without a name", {}, [["medicamentos.0.nombre", "Requerido"]]],
    ["a name of one blank", { medicamentos: [{ ...ENTRADA, nombre: " " }] }, undefined],
  ])("the dialog's values with %s", (_case, change, expected) => {
    expect(issues(recetaFormSchema.safeParse({ ...recetaFormInicial(), ...change }))).toEqual(
      expected,
    );
  });

  it("the page also asks for a patient and keeps the entries' rules", () => {
    const result = recetasPageSchema.safeParse(recetasPageInicial("2026-04-09"));
    expect(issues(result)).toEqual([
      ["medicamentos.0.nombre", "Requerido"],
      ["paciente_id", "Selecciona un paciente"],
    ]);
    const completa = {
      ...recetasPageInicial("2026-04-09"),
      medicamentos: [ENTRADA],
      paciente_id: 7,
    };
    expect(recetasPageSchema.safeParse(completa).success).toBe(true);
  });
});
