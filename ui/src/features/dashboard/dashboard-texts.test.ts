import { describe, expect, it } from "vitest";
import {
  countPendientes,
  formatDateLine,
  greeting,
  pacienteInicial,
} from "@/features/dashboard/dashboard-texts";
import type { Cita } from "@/lib/records";

describe("dashboard texts", () => {
  it.each([
    [new Date(2026, 3, 5, 8, 0), "Domingo, 5 de abril de 2026"],
    [new Date(2026, 0, 1, 23, 59), "Jueves, 1 de enero de 2026"],
    [new Date(2025, 11, 31, 0, 0), "Miércoles, 31 de diciembre de 2025"],
    [new Date(2026, 8, 12, 12, 0), "Sábado, 12 de septiembre de 2026"],
  ])("writes the local date %s as %s", (date, expected) => {
    expect(formatDateLine(date)).toBe(expected);
  });

  it("greets the same at any hour, with the surname only once a profile is stored", () => {
    expect(greeting(undefined)).toBe("Buenos días");
    expect(greeting("Quispe")).toBe("Buenos días, Dr. Quispe");
  });

  it.each([
    ["quispe", "Q"],
    ["Ñuflo", "Ñ"],
    ["", "?"],
    [null, "?"],
  ])("shows the initial of %j as %s", (apellido, expected) => {
    expect(pacienteInicial(apellido)).toBe(expected);
  });

  it("counts only scheduled appointments as pending", () => {
    const citas = ["programada", "cancelada", "completada", "programada"].map(
      (estado, id) => ({ id, estado }) as Cita,
    );
    expect(countPendientes(citas)).toBe(2);
  });
});
