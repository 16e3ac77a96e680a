import { describe, expect, it } from "vitest";
import type { Page } from "playwright-core";
import { campo, mostrado, teclear } from "./support/date-fields";
import { argsOf } from "./support/ipc-log";
import { usePacientesSuite } from "./support/pacientes-suite";
import { keepPrintedSheets } from "./support/print-capture";
import type { Certificado, Cita, Consulta, Paciente, Receta } from "../src/lib/records";

// Enter in a date or time field sends its form, as Enter in the form's text fields does: each
// form is filled with clicks and keys, sent by Enter in one of its date or time parts, and what
// got stored is read back.

const suite = usePacientesSuite();

/** Chooses the patient in a document page's picker with the keyboard alone. */
async function elegirConTeclado(page: Page, busqueda: string, nombre: string): Promise<void> {
  await page.getByLabel("Paciente", { exact: true }).click();
  await page.keyboard.type(busqueda);
  await page.getByRole("option", { name: new RegExp(`^${nombre}`) }).waitFor();
  await page.keyboard.press("ArrowDown");
  await page.keyboard.press("Enter");
  await page.getByText(`Seleccionado: ${nombre}`).waitFor();
}

/** "Nueva cita" from the top bar, for the patient chosen in its list. */
async function nuevaCitaPara(page: Page): Promise<void> {
  await page.getByRole("button", { name: "Nueva cita" }).click();
  const dialogo = page.getByRole("dialog", { name: "Nueva cita" });
  await dialogo.getByRole("option", { name: "Mamani, Luis" }).click();
}

async function citasGuardadas(): Promise<string[]> {
  const citas = await suite.host.command<Cita[]>("get_citas", {
    fechaInicio: "2000-01-01T00:00:00",
    fechaFin: "2100-01-01T00:00:00",
  });
  return citas.map((cita) => cita.fecha_hora);
}

interface Caso {
  ruta(pacienteId: number): string;
  /** Opens the form and fills what it needs besides the field typed last. */
  abrir(page: Page, pacienteId: number): Promise<void>;
  /** The date or time field typed last, then Enter pressed in it. */
  campo: string;
  teclas: string;
  /** What got stored once the form was sent. */
  guardado(pacienteId: number): Promise<unknown>;
  esperado: unknown;
}

const CASOS: Record<string, Caso> = {
  "the appointment's date": {
    ruta: () => "/agenda",
    abrir: nuevaCitaPara,
    campo: "Fecha *",
    teclas: "17122026",
    guardado: citasGuardadas,
    esperado: ["2026-12-17T09:00:00"],
  },
  "the appointment's time": {
    ruta: () => "/agenda",
    async abrir(page) {
      await nuevaCitaPara(page);
      await teclear(page.getByRole("dialog"), "Fecha *", "17122026");
    },
    campo: "Hora *",
    teclas: "1530",
    guardado: citasGuardadas,
    esperado: ["2026-12-17T15:30:00"],
  },
  "the consultation's date": {
    ruta: (id) => `/pacientes/${id}`,
    async abrir(page) {
      await page.getByRole("button", { name: "Nueva consulta" }).click();
      await page.getByLabel(/^Diagnóstico/).fill("Gripe");
    },
    campo: "Fecha",
    teclas: "05042026",
    guardado: async (pacienteId) =>
      (await suite.host.command<Consulta[]>("get_consultas", { pacienteId })).map((consulta) => [
        consulta.diagnostico,
        consulta.fecha,
      ]),
    esperado: [["Gripe", "2026-04-05"]],
  },
  "the patient's birth date": {
    ruta: (id) => `/pacientes/${id}`,
    async abrir(page) {
      await page.getByRole("button", { name: "Editar" }).click();
      await page.getByLabel("Ocupación").fill("Chofer");
    },
    campo: "Fecha de nacimiento",
    teclas: "15031980",
    guardado: async (pacienteId) => {
      const paciente = await suite.host.command<Paciente>("get_paciente", { id: pacienteId });
      return [paciente.fecha_nacimiento, paciente.ocupacion];
    },
    esperado: ["1980-03-15", "Chofer"],
  },
  "the prescription's date": {
    ruta: () => "/recetas",
    async abrir(page) {
      await keepPrintedSheets(page);
      await elegirConTeclado(page, "Mam", "Mamani, Luis");
      await page.getByLabel("Nombre del medicamento *").fill("Amoxicilina 500mg");
    },
    campo: "Fecha",
    teclas: "02032026",
    guardado: async (pacienteId) =>
      (await suite.host.command<Receta[]>("get_recetas", { pacienteId })).map((receta) => [
        receta.fecha,
        JSON.parse(receta.medicamentos)[0].nombre,
      ]),
    esperado: [["2026-03-02", "Amoxicilina 500mg"]],
  },
  "the certificate's date": {
    ruta: () => "/certificados",
    async abrir(page) {
      await keepPrintedSheets(page);
      await elegirConTeclado(page, "Mam", "Mamani, Luis");
      await page.getByLabel("El médico que suscribe Certifica:").fill("Certifico reposo.");
    },
    campo: "Fecha",
    teclas: "09012026",
    guardado: async (pacienteId) =>
      (await suite.host.command<Certificado[]>("get_certificados", { pacienteId })).map(
        (certificado) => [certificado.fecha, certificado.texto_certificado],
      ),
    esperado: [["2026-01-09", "Certifico reposo."]],
  },
};

describe("Enter in a date or time field", () => {
  it.each(Object.keys(CASOS))("sends the form from %s", async (nombre) => {
    const caso = CASOS[nombre];
    const id = await suite.seed({ nombre: "Luis", apellido: "Mamani", ci: "1234567" });
    const { page } = await suite.open(caso.ruta(id));
    await caso.abrir(page, id);
    await teclear(page, caso.campo, caso.teclas);
    // The focus is still in the field's parts when Enter is pressed.
    expect(
      await campo(page, caso.campo).evaluate((group) => group.contains(document.activeElement)),
    ).toBe(true);
    await page.keyboard.press("Enter");
    await expect.poll(() => caso.guardado(id)).toEqual(caso.esperado);
  });

  it("leaves an unfinished date in the field, with its message, and sends nothing", async () => {
    const id = await suite.seed({ nombre: "Luis", apellido: "Mamani" });
    const { page, calls } = await suite.open(`/pacientes/${id}`);
    await page.getByRole("button", { name: "Nueva consulta" }).click();
    const dialogo = page.getByRole("dialog", { name: "Nueva consulta" });
    await dialogo.getByLabel(/^Diagnóstico/).fill("Gripe");
    await teclear(dialogo, "Próxima cita", "1204");
    await page.keyboard.press("Enter");
    await dialogo.getByText("Fecha inválida", { exact: true }).waitFor();
    expect(await mostrado(dialogo, "Próxima cita")).toBe("12/04/aaaa");
    expect(argsOf(calls, "create_consulta")).toEqual([]);
  });
});
