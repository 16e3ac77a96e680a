import { describe, expect, it } from "vitest";
import type { Locator, Page } from "playwright-core";
import type { Consulta } from "../src/lib/records";
import { usePacientesSuite } from "./support/pacientes-suite";

// The vital signs as a doctor types them, read back from the stored consultation.
const suite = usePacientesSuite();

async function nuevaConsulta(page: Page): Promise<Locator> {
  await page.getByRole("button", { name: "Nueva consulta" }).click();
  const dialogo = page.getByRole("dialog", { name: "Nueva consulta" });
  await dialogo.getByLabel(/^Diagnóstico/).pressSequentially("Gripe");
  return dialogo;
}

/** Types into a vital sign's box; `{Up}` and `{Down}` press the arrow keys. */
async function teclear(dialogo: Locator, etiqueta: RegExp, teclas: string): Promise<void> {
  const caja = dialogo.getByLabel(etiqueta);
  await caja.click();
  for (const parte of teclas.split(/(\{Up\}|\{Down\})/).filter(Boolean)) {
    if (parte === "{Up}") await caja.press("ArrowUp");
    else if (parte === "{Down}") await caja.press("ArrowDown");
    else await caja.pressSequentially(parte);
  }
}

async function guardadas(pacienteId: number): Promise<Consulta[]> {
  return suite.host.command<Consulta[]>("get_consultas", { pacienteId });
}

describe("vital signs", () => {
  it("stores what the doctor means: decimal commas, heights off the arrows' step, stepped values", async () => {
    const id = await suite.seed({ nombre: "Luis", apellido: "Mamani" });
    const { page } = await suite.open(`/pacientes/${id}`);
    const dialogo = await nuevaConsulta(page);
    const tecleado: Array<[RegExp, string]> = [
      [/^Presión arterial mmHg/, "120{Up}{Up}"],
      [/^Frec\. cardíaca/, "72{Down}"],
      [/^Temperatura/, "36,5"],
      [/^SpO₂/, "101"], // out of range: sent as null, as before
      [/^Peso/, "70.4"],
      [/^Talla/, "170,3"],
    ];
    for (const [etiqueta, teclas] of tecleado) await teclear(dialogo, etiqueta, teclas);
    expect(await dialogo.getByLabel(/^IMC/).innerText()).toBe("24.3 (Normal)");
    await dialogo.getByRole("button", { name: "Guardar consulta" }).click();
    await dialogo.waitFor({ state: "detached" });

    const [consulta] = await guardadas(id);
    expect(consulta).toMatchObject({
      pa_sistolica: 122,
      frecuencia_cardiaca: 71,
      temperatura: 36.5,
      saturacion_oxigeno: null,
      peso: 70.4,
      talla: 170.3,
      imc: 24.3,
    });
  });

  it("names a text that is no number under its box and saves nothing until it is mended", async () => {
    const id = await suite.seed({ nombre: "Luis", apellido: "Mamani" });
    const { page } = await suite.open(`/pacientes/${id}`);
    const dialogo = await nuevaConsulta(page);
    await teclear(dialogo, /^Temperatura/, "36,5,");
    await dialogo.getByRole("button", { name: "Guardar consulta" }).click();
    await dialogo.getByText("Número inválido").waitFor();
    const temperatura = dialogo.getByLabel(/^Temperatura/);
    expect(await temperatura.evaluate((node) => node === document.activeElement)).toBe(true);
    expect(await guardadas(id)).toEqual([]);

    await temperatura.press("Backspace");
    expect(await dialogo.getByText("Número inválido").count()).toBe(0);
    await dialogo.getByRole("button", { name: "Guardar consulta" }).click();
    await dialogo.waitFor({ state: "detached" });
    expect((await guardadas(id)).map((consulta) => consulta.temperatura)).toEqual([36.5]);
  });
});
