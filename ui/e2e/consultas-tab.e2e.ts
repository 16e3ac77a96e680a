import { describe, expect, it } from "vitest";
import type { Page } from "playwright-core";
import { mostrado, teclearFecha } from "./support/date-fields";
import { argsOf } from "./support/ipc-log";
import { usePacientesSuite } from "./support/pacientes-suite";
import { flatten, keepPrintedSheets, printedTexts } from "./support/print-capture";

const suite = usePacientesSuite();

async function nuevaConsulta(
  page: Page,
  campos: { fecha: string; diagnostico: string; peso?: string; talla?: string },
) {
  await page.getByRole("button", { name: "Nueva consulta" }).click();
  const dialogo = page.getByRole("dialog", { name: "Nueva consulta" });
  await teclearFecha(dialogo, "Fecha", campos.fecha);
  if (campos.peso) await dialogo.getByLabel(/^Peso/).fill(campos.peso);
  if (campos.talla) await dialogo.getByLabel(/^Talla/).fill(campos.talla);
  await dialogo.getByLabel(/^Diagnóstico/).fill(campos.diagnostico);
  return dialogo;
}

function cabeceras(page: Page) {
  return page.locator("button[aria-expanded]");
}

describe("consultations tab", () => {
  it("records consultations and lists their cards by date, newest first", async () => {
    const id = await suite.seed({ nombre: "Luis", apellido: "Mamani", ci: "1234567" });
    const { page, calls } = await suite.open(`/pacientes/${id}`);
    await page.getByText("Sin consultas registradas").waitFor();
    await page.getByText("0 consultas").waitFor();

    const dialogo = await nuevaConsulta(page, {
      fecha: "2026-03-10",
      diagnostico: "Faringitis aguda",
      peso: "70",
      talla: "175",
    });
    expect(await dialogo.getByLabel(/^IMC/).innerText()).toBe("22.9 (Normal)");
    await dialogo.getByLabel(/^SpO₂/).fill("101");
    await dialogo.getByRole("button", { name: "Guardar consulta" }).click();
    await page.getByText("Consulta registrada correctamente").first().waitFor();
    await page.getByText("1 consulta", { exact: true }).waitFor();

    const [guardada] = argsOf(calls, "create_consulta");
    expect(guardada.data).toMatchObject({
      paciente_id: id,
      fecha: "2026-03-10",
      peso: 70,
      talla: 175,
      imc: 22.9,
      saturacion_oxigeno: null,
      diagnostico: "Faringitis aguda",
    });

    // An earlier consultation takes its place by date, not at the top.
    await (
      await nuevaConsulta(page, { fecha: "2026-01-05", diagnostico: "Control anual" })
    )
      .getByRole("button", { name: "Guardar consulta" })
      .click();
    await page.getByText("2 consultas").waitFor();
    await expect
      .poll(async () => (await cabeceras(page).allInnerTexts()).map(flatten))
      .toEqual(["Faringitis aguda 10/03/2026", "Control anual 05/01/2026"]);

    // Opening a card shows the recorded vital signs.
    await cabeceras(page).first().click();
    const chips = await page.getByText("Peso", { exact: true }).locator("..").innerText();
    expect(flatten(chips)).toBe("Peso 70 kg");
    await page.getByText("Sin recetas en esta consulta").waitFor();
  });

  it("starts the form on the local date when the UTC date is already tomorrow", async () => {
    const id = await suite.seed({ nombre: "Luis", apellido: "Mamani" });
    const { page } = await suite.open(`/pacientes/${id}`);
    const cdp = await page.context().newCDPSession(page);
    await cdp.send("Emulation.setTimezoneOverride", { timezoneId: "America/La_Paz" });
    // 21:30 in La Paz on 5 April is 01:30 UTC on 6 April.
    await page.clock.setFixedTime(new Date("2026-04-06T01:30:00Z"));
    await page.getByRole("button", { name: "Nueva consulta" }).click();
    expect(await mostrado(page.getByRole("dialog"), "Fecha")).toBe("05/04/2026");
  });

  it("writes a prescription from the card with the consultation's id and date, and reprints it", async () => {
    const id = await suite.seed({ nombre: "Luis", apellido: "Mamani", ci: "1234567" });
    const consultaId = await suite.host.command<number>("create_consulta", {
      data: {
        paciente_id: id,
        fecha: "2026-02-14",
        diagnostico: "Otitis media",
        ...Object.fromEntries(
          [
            "pa_sistolica",
            "pa_diastolica",
            "frecuencia_cardiaca",
            "temperatura",
            "saturacion_oxigeno",
            "frecuencia_respiratoria",
            "peso",
            "talla",
            "imc",
            "motivo_consulta",
            "anamnesis",
            "exploracion_fisica",
            "cie10_codigo",
            "tratamiento",
            "observaciones",
            "proxima_cita",
          ].map((key) => [key, null]),
        ),
      },
    });
    const { page } = await suite.open(`/pacientes/${id}`);
    await keepPrintedSheets(page);
    await cabeceras(page).first().click();
    await page.getByText("Recetas (0)").waitFor();

    await page.getByRole("button", { name: "Nueva receta" }).click();
    const dialogo = page.getByRole("dialog", { name: "Nueva receta" });
    expect(await dialogo.innerText()).toContain("Mamani, Luis · 14/02/2026 · Otitis media");
    await dialogo.getByLabel("Nombre *").fill("Amoxicilina 500mg");
    await dialogo.getByLabel("Dosis").fill("1 cápsula");
    await dialogo.getByRole("button", { name: "Guardar e imprimir" }).click();

    const [impreso] = await printedTexts(page, 1);
    expect(impreso).toContain("Paciente:Mamani, Luis");
    expect(impreso).toContain("Fecha:14 de febrero de 2026");
    expect(impreso).toContain("1. Amoxicilina 500mg");
    await page.getByText("Recetas (1)").waitFor();
    await dialogo.waitFor({ state: "detached" });

    const recetas = await suite.host.command<Array<Record<string, unknown>>>(
      "get_recetas_consulta",
      { consultaId },
    );
    expect(recetas).toHaveLength(1);
    expect(recetas[0]).toMatchObject({
      consulta_id: consultaId,
      paciente_id: id,
      fecha: "2026-02-14",
      medicamentos:
        '[{"nombre":"Amoxicilina 500mg","dosis":"1 cápsula","frecuencia":"","duracion":"","indicaciones":""}]',
      indicaciones_generales: null,
    });

    // The stored prescription prints again from its row.
    const fila = page.getByRole("listitem").filter({ hasText: "Amoxicilina 500mg" });
    expect(flatten(await fila.innerText())).toBe("Amoxicilina 500mg 14/02/2026 Imprimir");
    await fila.getByRole("button", { name: "Imprimir" }).click();
    const textos = await printedTexts(page, 2);
    expect(textos[1]).toBe(textos[0]);
  });
});
