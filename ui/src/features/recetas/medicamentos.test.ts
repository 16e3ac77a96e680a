import { describe, expect, it } from "vitest";
import {
  detalleMedicamento,
  escribirMedicamentos,
  leerMedicamentos,
  medicamentoVacio,
  resumenMedicamentos,
} from "@/features/recetas/medicamentos";

const amoxicilina = {
  nombre: "Amoxicilina 500mg",
  dosis: "1 comprimido",
  frecuencia: "Cada 8 horas",
  duracion: "7 días",
  indicaciones: "Tomar con alimentos",
};

describe("escribirMedicamentos", () => {
  it("writes compact JSON with every member in order, empty ones as empty strings", () => {
    expect(
      escribirMedicamentos([amoxicilina, { ...medicamentoVacio, nombre: "Paracetamol" }]),
    ).toBe(
      '[{"nombre":"Amoxicilina 500mg","dosis":"1 comprimido","frecuencia":"Cada 8 horas",' +
        '"duracion":"7 días","indicaciones":"Tomar con alimentos"},' +
        '{"nombre":"Paracetamol","dosis":"","frecuencia":"","duracion":"","indicaciones":""}]',
    );
  });

  it("orders the members whatever order the entry holds them in", () => {
    const revuelto = {
      indicaciones: "e",
      duracion: "d",
      frecuencia: "c",
      dosis: "b",
      nombre: "a",
    };
    expect(escribirMedicamentos([revuelto])).toBe(
      '[{"nombre":"a","dosis":"b","frecuencia":"c","duracion":"d","indicaciones":"e"}]',
    );
  });

  it("escapes quotes, backslashes and line breaks and keeps accents literal", () => {
    const texto = escribirMedicamentos([{ ...medicamentoVacio, nombre: 'Jarabe "ñ" \\ 1\n2' }]);
    expect(texto).toContain('"nombre":"Jarabe \\"ñ\\" \\\\ 1\\n2"');
  });

  it("reads back what it wrote", () => {
    const items = [amoxicilina, { ...medicamentoVacio, nombre: " " }];
    expect(leerMedicamentos(escribirMedicamentos(items))).toEqual(items);
  });
});

describe("leerMedicamentos", () => {
  it.each([
    ["text that is not JSON", "no es json"],
    ["an empty text", ""],
    ["a JSON object", '{"nombre":"x"}'],
    ["a JSON string", '"x"'],
  ])("gives no drugs for %s", (_case, text) => {
    expect(leerMedicamentos(text)).toEqual([]);
  });

  it("counts missing members as empty", () => {
    expect(leerMedicamentos('[{"nombre":"Ibuprofeno"}]')).toEqual([
      { ...medicamentoVacio, nombre: "Ibuprofeno" },
    ]);
  });
});

describe("detalleMedicamento", () => {
  it.each([
    [{}, ""],
    [{ dosis: "1 comprimido" }, "Dosis: 1 comprimido · "],
    [{ frecuencia: "Cada 8 horas" }, "Frecuencia: Cada 8 horas · "],
    [{ duracion: "7 días" }, "Duración: 7 días"],
    [{ dosis: "1", duracion: "5 días" }, "Dosis: 1 · Duración: 5 días"],
    [
      { dosis: "1", frecuencia: "c/8h", duracion: "5 días" },
      "Dosis: 1 · Frecuencia: c/8h · Duración: 5 días",
    ],
  ])("%j reads %j", (fields, detalle) => {
    expect(detalleMedicamento({ ...medicamentoVacio, nombre: "x", ...fields })).toBe(detalle);
  });
});

describe("resumenMedicamentos", () => {
  it.each([
    [[amoxicilina], "Amoxicilina 500mg"],
    [[amoxicilina, amoxicilina], "2 medicamentos"],
    [[], "0 medicamentos"],
  ])("lists %j as %s", (items, resumen) => {
    expect(resumenMedicamentos(items)).toBe(resumen);
  });
});
