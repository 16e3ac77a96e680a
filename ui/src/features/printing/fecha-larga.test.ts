import { describe, expect, it } from "vitest";
import { formatFechaLarga } from "@/features/printing/fecha-larga";

describe("formatFechaLarga", () => {
  it.each([
    ["2026-01-09", "9 de enero de 2026"], // leading zero of the day dropped
    ["2026-04-05", "5 de abril de 2026"],
    ["2026-09-30", "30 de septiembre de 2026"],
    ["2026-12-31", "31 de diciembre de 2026"],
    ["0999-02-01", "1 de febrero de 0999"], // the year stays as written
  ])("%s reads %s", (fecha, larga) => {
    expect(formatFechaLarga(fecha)).toBe(larga);
  });
});
