import { describe, expect, it } from "vitest";
import { tituloImpresion } from "@/features/printing/titulo-impresion";

describe("tituloImpresion", () => {
  it.each([
    ["Receta", "Mamani, Luis", "2026-03-02", "Receta · Mamani, Luis · 02/03/2026"],
    [
      "Certificado médico",
      "Quispe Mamani, María José",
      "2026-12-31",
      "Certificado médico · Quispe Mamani, María José · 31/12/2026",
    ],
  ] as const)("%s for %s on %s reads %s", (documento, paciente, fecha, titulo) => {
    expect(tituloImpresion(documento, paciente, fecha)).toBe(titulo);
  });
});
