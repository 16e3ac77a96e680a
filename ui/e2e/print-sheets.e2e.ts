import { describe, expect, it } from "vitest";
import type { Page } from "playwright-core";
import { argsOf } from "./support/ipc-log";
import { usePacientesSuite } from "./support/pacientes-suite";
import {
  flatten,
  keepPrintedSheets,
  pagesOf,
  printToPdf,
  printedTexts,
  type PrintedPdf,
} from "./support/print-capture";
import { teclearFecha } from "./support/date-fields";

const suite = usePacientesSuite();

// Screen texts that must not reach the paper.
const SCREEN_ONLY = ["Dashboard", "SISTEMA MÉDICO", "Guardar e imprimir", "Buscar paciente"];

async function elegirPaciente(page: Page, busqueda: string, nombre: string) {
  await page.getByLabel("Paciente", { exact: true }).fill(busqueda);
  await page.getByRole("option", { name: nombre }).click();
  await page.getByText(`Seleccionado: ${nombre}`).waitFor();
}

const MM = 72 / 25.4;

function expectLetterPages(info: string, count: number) {
  expect(info).toMatch(new RegExp(`^Pages:\\s+${count}$`, "m"));
  const sizes = info.match(/^Page +\d+ size: +612 x 792 pts \(letter\)$/gm) ?? [];
  expect(sizes).toHaveLength(count);
}

/**
 * No word of the body reaches within `gap` points of the foot, whose first word is `footWord` and
 * which stands at the same place on every page; pages after the first keep the top margin.
 */
function expectBodyAboveTheFoot(pdf: PrintedPdf, footWord: string, gap: number, topMargin: number) {
  const footTops = pdf.pages.map((words, index) => {
    const foot = words.find((word) => word.text === footWord);
    if (foot === undefined) throw new Error(`no foot on page ${index + 1}`);
    const body = words.filter((word) => word.top < foot.top - 1 && word.text !== "GRATUITO");
    const tooLow = body.filter((word) => word.bottom > foot.top - gap).map((w) => w.text);
    expect(tooLow, `words in the foot of page ${index + 1}`).toEqual([]);
    if (index > 0) {
      const inMargin = body.filter((word) => word.top < topMargin - 1).map((w) => w.text);
      expect(inMargin, `words in the top margin of page ${index + 1}`).toEqual([]);
    }
    return Math.round(foot.top);
  });
  expect(new Set(footTops).size).toBe(1);
}

describe("printed sheets", () => {
  it("prints a prescription from /recetas alone on one Letter page", async () => {
    const id = await suite.seed({ nombre: "Luis", apellido: "Mamani", ci: "1234567" });
    const { page, calls } = await suite.open("/recetas");
    await keepPrintedSheets(page);

    await elegirPaciente(page, "Mam", "Mamani, Luis");
    await teclearFecha(page, "Fecha", "2026-03-02");
    await page.getByLabel("Nombre del medicamento *").fill("Amoxicilina 500mg");
    await page.getByLabel("Dosis").fill("1 cápsula");
    await page.getByLabel("Frecuencia").fill("Cada 8 horas");
    await page.getByLabel("Duración").fill("7 días");
    await page.getByLabel("Indicaciones específicas").fill("Tomar con alimentos");
    await page.getByRole("button", { name: "Agregar" }).click();
    await page.keyboard.type("Paracetamol 500mg");
    await page.getByLabel("Indicaciones generales").fill("Reposo relativo\nAbundantes líquidos");
    await page.getByRole("button", { name: "Guardar e imprimir" }).click();
    await page.getByText("Receta guardada").first().waitFor();
    await printedTexts(page, 1);

    expect(argsOf(calls, "create_receta")).toEqual([
      {
        data: {
          consulta_id: null,
          paciente_id: id,
          fecha: "2026-03-02",
          medicamentos:
            '[{"nombre":"Amoxicilina 500mg","dosis":"1 cápsula","frecuencia":"Cada 8 horas",' +
            '"duracion":"7 días","indicaciones":"Tomar con alimentos"},' +
            '{"nombre":"Paracetamol 500mg","dosis":"","frecuencia":"","duracion":"","indicaciones":""}]',
          indicaciones_generales: "Reposo relativo\nAbundantes líquidos",
        },
      },
    ]);

    const pdf = await printToPdf(page, "receta");
    const { info, text } = pdf;
    expectLetterPages(info, 1);
    const papel = flatten(text);
    for (const line of [
      "Dr. Ana Quispe Medicina General Matrícula M.S.: MSP-12345 Tel.: 70000000 La Paz, Bolivia",
      "RECETA MÉDICA",
      "Paciente: Mamani, Luis",
      "C.I.: 1234567",
      "Fecha: 2 de marzo de 2026",
      "1. Amoxicilina 500mg Dosis: 1 cápsula · Frecuencia: Cada 8 horas · Duración: 7 días " +
        "Tomar con alimentos",
      "2. Paracetamol 500mg",
      "Indicaciones generales: Reposo relativo Abundantes líquidos",
      "Dr. Ana Quispe Mat. MSP-12345",
      "Documento emitido por Vurna — Sistema Médico · La Paz",
    ]) {
      expect(papel).toContain(line);
    }
    for (const screenText of [...SCREEN_ONLY, "Nueva receta", "Receta guardada"]) {
      expect(papel).not.toContain(screenText);
    }

    expectBodyAboveTheFoot(pdf, "Documento", 4, 0);

    // The page starts afresh after the print.
    expect(await page.getByLabel("Paciente", { exact: true }).inputValue()).toBe("");
    expect(await page.getByLabel("Nombre del medicamento *").count()).toBe(1);
  });

  it("prints a certificate from /certificados in the official layout on one Letter page", async () => {
    await suite.seed({ nombre: "Eva", apellido: "Apaza", ci: null });
    const { page, calls } = await suite.open("/certificados");
    await keepPrintedSheets(page);

    expect(await page.getByLabel("Lugar").inputValue()).toBe("La Paz");
    await page.getByRole("button", { name: "Reposo médico" }).click();
    await page.getByText("Selecciona un paciente primero").first().waitFor();
    await elegirPaciente(page, "Apa", "Apaza, Eva");
    await teclearFecha(page, "Fecha", "2026-04-05");
    await page.getByRole("button", { name: "Reposo médico" }).click();
    const texto = await page.getByLabel("El médico que suscribe Certifica:").inputValue();
    expect(texto).toContain("portador/a del C.I. —, ha sido atendido/a");
    await page.getByRole("button", { name: "Guardar e imprimir" }).click();
    await page.getByText("Certificado guardado").first().waitFor();
    await printedTexts(page, 1);
    expect(argsOf(calls, "create_certificado")).toHaveLength(1);

    const { info, text, images } = await printToPdf(page, "certificado");
    expectLetterPages(info, 1);
    // The coat of arms is embedded at its own size.
    expect(images).toMatch(/^\s*1\s+\d+\s+image\s+254\s+194\s/m);
    const papel = flatten(text);
    for (const line of [
      "GRATUITO",
      "CERTIFICADO MÉDICO",
      "Lugar y Fecha: La Paz, 5 de abril de 2026",
      "Nombres y Apellidos (del Médico): Dr. Ana Quispe",
      "Matricula Profesional Ministerio de Salud: MSP-12345",
      "El médico que suscribe Certifica:",
      "Que el/la paciente Eva Apaza, portador/a del C.I. —, ha sido atendido/a en consulta",
      "Firma y sello del médico",
      "* El presente certificado médico se constituye como único documento válido a nivel " +
        "nacional, para acreditar el estado de salud de la persona, el cual debe estar impreso " +
        "y contener la firma y sello del médico que lo suscribe.",
    ]) {
      expect(papel).toContain(line);
    }
    for (const screenText of [...SCREEN_ONLY, "Plantillas rápidas", "Certificado guardado"]) {
      expect(papel).not.toContain(screenText);
    }
  });

  it("continues a long prescription on another Letter page, every drug whole, above the foot", async () => {
    await suite.seed({ nombre: "Luis", apellido: "Mamani", ci: "1234567" });
    const { page } = await suite.open("/recetas");
    await keepPrintedSheets(page);

    await elegirPaciente(page, "Mam", "Mamani, Luis");
    for (let i = 1; i <= 6; i++) {
      if (i > 1) await page.getByRole("button", { name: "Agregar" }).click();
      const entry = i - 1;
      await page.getByLabel("Nombre del medicamento *").nth(entry).fill(`Fármaco${i}`);
      await page.getByLabel("Dosis").nth(entry).fill("1 comprimido de liberación prolongada");
      await page.getByLabel("Frecuencia").nth(entry).fill("Cada 8 horas, después de las comidas");
      await page.getByLabel("Duración").nth(entry).fill("14 días sin interrupción");
      await page
        .getByLabel("Indicaciones específicas")
        .nth(entry)
        .fill(
          `Nota${i}: no suspender el tratamiento aunque los síntomas mejoren antes, y consultar ` +
            "si aparecen mareos, náuseas persistentes o cualquier reacción alérgica.",
        );
    }
    await page
      .getByLabel("Indicaciones generales")
      .fill("Reposo relativo.\nAbundantes líquidos.\nDieta blanda.\nIndicacionesFin");
    await page.getByRole("button", { name: "Guardar e imprimir" }).click();
    await page.getByText("Receta guardada").first().waitFor();
    await printedTexts(page, 1);

    const pdf = await printToPdf(page, "receta-larga");
    expect(pdf.pages.length).toBeGreaterThanOrEqual(2);
    expectLetterPages(pdf.info, pdf.pages.length);
    for (let i = 1; i <= 6; i++) {
      const pages = pagesOf(pdf, `Fármaco${i}`);
      expect(pages, `drug ${i}`).toHaveLength(1);
      expect(pagesOf(pdf, `Nota${i}:`), `drug ${i}`).toEqual(pages);
    }
    expect(pagesOf(pdf, "IndicacionesFin")).toHaveLength(1);
    expect(pagesOf(pdf, "Mat.")).toEqual([pdf.pages.length]);
    expectBodyAboveTheFoot(pdf, "Documento", 4, 18 * MM);
  });

  it.each([
    { lineas: 4, paginas: 1 },
    { lineas: 24, paginas: 2 },
  ])(
    "prints a certificate of $lineas lines on $paginas Letter page(s) above the foot",
    async ({ lineas, paginas }) => {
      await suite.seed({ nombre: "Eva", apellido: "Apaza", ci: "765" });
      const { page } = await suite.open("/certificados");
      await keepPrintedSheets(page);

      await elegirPaciente(page, "Apa", "Apaza, Eva");
      const texto = Array.from(
        { length: lineas },
        (_, index) => `Renglón${index + 1} del certificado con el detalle de la atención prestada.`,
      ).join("\n");
      await page.getByLabel("El médico que suscribe Certifica:").fill(texto);
      await page.getByRole("button", { name: "Guardar e imprimir" }).click();
      await page.getByText("Certificado guardado").first().waitFor();
      await printedTexts(page, 1);

      const pdf = await printToPdf(page, `certificado-${lineas}-lineas`);
      expectLetterPages(pdf.info, paginas);
      for (let line = 1; line <= lineas; line++) {
        expect(pagesOf(pdf, `Renglón${line}`), `line ${line}`).toHaveLength(1);
      }
      expect(pagesOf(pdf, "Firma")).toEqual([paginas]);
      expectBodyAboveTheFoot(pdf, "*", 20, 12 * MM);
    },
  );
});
