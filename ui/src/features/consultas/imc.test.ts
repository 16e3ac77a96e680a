import { describe, expect, it } from "vitest";
import { calcularImc, claseImc } from "@/features/consultas/imc";
import { imcTecleado } from "@/features/consultas/consulta-form-values";

describe("calcularImc", () => {
  it.each([
    [70, 175, 22.9],
    [62.5, 158, 25], // 25.04 rounds to exactly 25
    [45, 156, 18.5], // 18.49 rounds up into Normal
    [100, 100, 100],
    [-70, 175, -22.9], // any weight other than 0 gives an index
    [70, 0, null], // no height
    [70, -170, null],
    [0, 175, null], // no weight
    [null, 175, null],
    [70, null, null],
  ])("peso %s, talla %s gives %s", (peso, talla, imc) => {
    expect(calcularImc(peso, talla)).toBe(imc);
  });

  it("rounds halves upward", () => {
    // 24.25 exactly: 97 kg / (2 m)²
    expect(calcularImc(97, 200)).toBe(24.3);
  });

  it.each<[string, string, number | null]>([
    ["70", "175", 22.9],
    ["70,5", "175,5", 22.9], // decimal commas
    ["", "175", null],
    ["70", "0", null],
    ["-70", "175", null], // a weight sent as null gives no index
    ["70", "1,75,0", null], // a height that is no number gives no index
  ])("shows for peso %j and talla %j the index of the values sent: %s", (peso, talla, imc) => {
    expect(imcTecleado(peso, talla)).toBe(imc);
  });
});

describe("claseImc", () => {
  it.each([
    [18.4, "Bajo peso", "#3B82F6"],
    [18.5, "Normal", "#16A34A"],
    [22.9, "Normal", "#16A34A"],
    [24.9, "Normal", "#16A34A"],
    [25, "Sobrepeso", "#F59E0B"],
    [29.9, "Sobrepeso", "#F59E0B"],
    [30, "Obesidad", "#EF4444"],
  ])("%s is %s in %s", (imc, clase, color) => {
    expect(claseImc(imc)).toEqual({ clase, color });
  });
});
