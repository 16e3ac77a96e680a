import { describe, expect, it } from "vitest";
import type { Page } from "playwright-core";
import { argsOf } from "./support/ipc-log";
import { usePacientesSuite } from "./support/pacientes-suite";
import { flatten, keepPrintedSheets, printToPdf, printedTexts } from "./support/print-capture";
import { teclearFecha } from "./support/date-fields";

const suite = usePacientesSuite();

// Screen texts that must not reach the paper.
const SCREEN_ONLY = ["Dashboard", "SISTEMA MÉDICO", "Guardar e imprimir", "Buscar paciente"];

async function elegirPaciente(page: Page, busqueda: string, nombre: string) {
  await page.getByLabel("Paciente", { exact: true }).fill(busqueda);
  await page.getByRole("button", { name: nombre }).click();
  await page.getByText(`Seleccionado: ${nombre}`).waitFor();
}

function expectOneLetterPage(info: string) {
  expect(info).toMatch(/^Pages:\s+1$/m);
  expect(info).toMatch(/^Page size:\s+612 x 792 pts \(letter\)$/m);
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

    const { info, text } = await printToPdf(page, "receta");
    expectOneLetterPage(info);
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
    expectOneLetterPage(info);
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
});
