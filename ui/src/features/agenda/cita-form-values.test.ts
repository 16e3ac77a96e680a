import { describe, expect, it } from "vitest";
import { citaFormDefaults, citaSchema, toNuevaCita } from "@/features/agenda/cita-form-values";
import { makeCita } from "@/testing/record-fixtures";

const COMPLETADA = makeCita({
  id: 4,
  paciente_id: 12,
  fecha_hora: "2026-04-09T15:30:00",
  estado: "completada",
  notas: "Traer análisis",
});

describe("appointment form values", () => {
  it.each([
    [
      "a new appointment from the top bar",
      null,
      null,
      { paciente_id: "", fecha: "", hora: "09:00", motivo: "", notas: "" },
    ],
    [
      "a new appointment from a cell, at nine whatever the row",
      null,
      "2026-04-09",
      { paciente_id: "", fecha: "2026-04-09", hora: "09:00", motivo: "", notas: "" },
    ],
    [
      "an edited appointment",
      COMPLETADA,
      null,
      {
        paciente_id: "12",
        fecha: "2026-04-09",
        hora: "15:30",
        motivo: "",
        notas: "Traer análisis",
      },
    ],
  ])("start %s", (_case, cita, defaultDate, expected) => {
    expect(citaFormDefaults(cita, defaultDate)).toEqual(expected);
  });

  it("sends the patient as a number, the time with seconds and empty texts as null", () => {
    expect(
      toNuevaCita({ paciente_id: "12", fecha: "2026-04-09", hora: "15:30", motivo: "", notas: "" }),
    ).toEqual({ paciente_id: 12, fecha_hora: "2026-04-09T15:30:00", motivo: null, notas: null });
    expect(
      toNuevaCita({
        paciente_id: "3",
        fecha: "2026-04-09",
        hora: "08:05",
        motivo: " control ",
        notas: "x",
      }),
    ).toMatchObject({ motivo: " control ", notas: "x" });
  });

  it("asks for a patient, a date and a time, in screen order", () => {
    const result = citaSchema.safeParse(citaFormDefaults(null, null));
    expect(result.error?.issues.map((issue) => [issue.path[0], issue.message])).toEqual([
      ["paciente_id", "Selecciona un paciente"],
      ["fecha", "Requerido"],
    ]);
    const noTime = citaSchema.safeParse({ ...citaFormDefaults(COMPLETADA, null), hora: "" });
    expect(noTime.error?.issues.map((issue) => issue.message)).toEqual(["Requerido"]);
  });
});
