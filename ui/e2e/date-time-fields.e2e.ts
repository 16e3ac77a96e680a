import { mkdir } from "node:fs/promises";
import path from "node:path";
import { describe, expect, it } from "vitest";
import type { Locator, Page } from "playwright-core";
import { campo, mostrado, teclear } from "./support/date-fields";
import { argsOf } from "./support/ipc-log";
import { usePacientesSuite } from "./support/pacientes-suite";
import { createCita, localDate } from "./support/seed";
import { ARTIFACTS_DIR } from "./support/test-host";
import type { Cita, Consulta, Paciente } from "../src/lib/records";

// Dates and times typed as real key presses, read back through the commands: dd/mm/aaaa and
// HH:MM whatever the browser's own language, each part moving on after its digits.

const suite = usePacientesSuite();

/**
 * Opens the form of an appointment booked today at 09:00 (the hour a new one starts at), from its
 * chip's Editar.
 */
async function editarCita(page: Page) {
  await page.getByText("Quispe, Ana").hover();
  await page.getByRole("button", { name: "Editar" }).click();
  return page.getByRole("dialog", { name: "Editar cita" });
}

async function abrirAgenda() {
  const id = await suite.seed({ nombre: "Ana", apellido: "Quispe" });
  await createCita(suite.host, id, `${localDate(new Date())}T09:00:00`);
  return suite.open("/agenda");
}

async function guardarCita(page: Page, dialogo: Locator) {
  await dialogo.getByRole("button", { name: "Guardar cambios" }).click();
  await page.getByText("Cita actualizada", { exact: true }).first().waitFor();
}

async function citasGuardadas(): Promise<string[]> {
  const citas = await suite.host.command<Cita[]>("get_citas", {
    fechaInicio: "2000-01-01T00:00:00",
    fechaFin: "2100-01-01T00:00:00",
  });
  return citas.map((cita) => cita.fecha_hora);
}

describe("date and time fields", () => {
  it.each([
    // [keys typed over the date, keys typed over the time 09:00, stored]
    ["17122026", "1530", "2026-12-17T15:30:00"],
    ["17122026", "1100", "2026-12-17T11:00:00"],
    ["17/12/2026", "15:30", "2026-12-17T15:30:00"],
    // A separator ends a part typed with one digit: the first of April at five past seven.
    ["1/4/2026", "7:05", "2026-04-01T07:05:00"],
    ["01042026", "0705", "2026-04-01T07:05:00"],
  ])("moves an appointment typed as %s and %s to %s", async (fecha, hora, stored) => {
    const { page } = await abrirAgenda();
    const dialogo = await editarCita(page);
    expect(await mostrado(dialogo, "Hora *")).toBe("09:00");
    await teclear(dialogo, "Fecha *", fecha);
    await teclear(dialogo, "Hora *", hora);
    expect(await mostrado(dialogo, "Hora *")).toBe(stored.slice(11, 16));
    await guardarCita(page, dialogo);
    expect(await citasGuardadas()).toEqual([stored]);
  });

  it("refuses a date that does not exist with a message under it, and saves it once mended", async () => {
    const { page, calls } = await abrirAgenda();
    const dialogo = await editarCita(page);
    await teclear(dialogo, "Fecha *", "31022026");
    expect(await mostrado(dialogo, "Fecha *")).toBe("31/02/2026");
    await dialogo.getByRole("button", { name: "Guardar cambios" }).click();
    await dialogo.getByText("Fecha inválida", { exact: true }).waitFor();
    // The field keeps what was typed rather than moving to the last day of February.
    expect(await mostrado(dialogo, "Fecha *")).toBe("31/02/2026");
    const descrito = (await campo(dialogo, "Fecha *").getAttribute("aria-describedby")) ?? "";
    const mensaje = await dialogo.getByText("Fecha inválida", { exact: true }).getAttribute("id");
    expect(descrito.split(" ")).toContain(mensaje);
    expect(argsOf(calls, "update_cita")).toEqual([]);

    await teclear(dialogo, "Fecha *", "28022026");
    expect(await dialogo.getByText("Fecha inválida").count()).toBe(0);
    await guardarCita(page, dialogo);
    expect(await citasGuardadas()).toEqual(["2026-02-28T09:00:00"]);
  });

  it("refuses a time with its minutes cleared", async () => {
    const { page, calls } = await abrirAgenda();
    const dialogo = await editarCita(page);
    await teclear(dialogo, "Fecha *", "17122026");
    await campo(dialogo, "Hora *").getByRole("spinbutton").last().click();
    await page.keyboard.press("Backspace");
    await page.keyboard.press("Backspace");
    expect(await mostrado(dialogo, "Hora *")).toBe("09:mm");
    await dialogo.getByRole("button", { name: "Guardar cambios" }).click();
    await dialogo.getByText("Hora incompleta", { exact: true }).waitFor();
    expect(argsOf(calls, "update_cita")).toEqual([]);
  });

  it("stores a birth date typed into the empty field", async () => {
    const { page } = await suite.open("/pacientes");
    await page.getByRole("button", { name: "Nuevo paciente" }).click();
    const dialogo = page.getByRole("dialog", { name: "Nuevo paciente" });
    await dialogo.getByLabel("Apellido *").fill("Mamani");
    await dialogo.getByLabel("Nombre *").fill("Luis");
    expect(await mostrado(dialogo, "Fecha de nacimiento")).toBe("dd/mm/aaaa");
    await teclear(dialogo, "Fecha de nacimiento", "15031980");
    await dialogo.getByRole("button", { name: "Crear paciente" }).click();
    await page.getByText("Paciente creado correctamente").first().waitFor();
    const [paciente] = await suite.host.command<Paciente[]>("get_pacientes", { search: null });
    expect(paciente.fecha_nacimiento).toBe("1980-03-15");
  });

  it("stores the consultation's date and next appointment as typed over today's date", async () => {
    const id = await suite.seed({ nombre: "Luis", apellido: "Mamani" });
    const { page } = await suite.open(`/pacientes/${id}`);
    await page.getByRole("button", { name: "Nueva consulta" }).click();
    const dialogo = page.getByRole("dialog", { name: "Nueva consulta" });
    await teclear(dialogo, "Fecha", "05042026");
    await teclear(dialogo, "Próxima cita", "12/4/2026");
    await dialogo.getByLabel(/^Diagnóstico/).fill("Gripe");
    await dialogo.getByRole("button", { name: "Guardar consulta" }).click();
    await page.getByText("Consulta registrada correctamente").first().waitFor();
    const [consulta] = await suite.host.command<Consulta[]>("get_consultas", { pacienteId: id });
    expect([consulta.fecha, consulta.proxima_cita]).toEqual(["2026-04-05", "2026-04-12"]);
  });

  it("refuses a cleared consultation date without a message and moves the focus to it", async () => {
    const id = await suite.seed({ nombre: "Luis", apellido: "Mamani" });
    const { page, calls } = await suite.open(`/pacientes/${id}`);
    await page.getByRole("button", { name: "Nueva consulta" }).click();
    const dialogo = page.getByRole("dialog", { name: "Nueva consulta" });
    await dialogo.getByLabel(/^Diagnóstico/).fill("Gripe");
    await campo(dialogo, "Fecha").getByRole("spinbutton").last().click();
    for (let i = 0; i < 10; i++) await page.keyboard.press("Backspace");
    expect(await mostrado(dialogo, "Fecha")).toBe("dd/mm/aaaa");
    await dialogo.getByRole("button", { name: "Guardar consulta" }).click();
    await expect
      .poll(() => page.evaluate(() => document.activeElement?.getAttribute("aria-label")))
      .toMatch(/^día/);
    expect(await campo(dialogo, "Fecha").getAttribute("aria-describedby")).toBeNull();
    expect(argsOf(calls, "create_consulta")).toEqual([]);
  });

  it("opens a Spanish, Monday-first calendar from its button; it closes without taking the next click", async () => {
    const { page } = await abrirAgenda();
    const dialogo = await editarCita(page);
    await teclear(dialogo, "Fecha *", "17122026");
    await dialogo.getByRole("button", { name: "Abrir calendario" }).click();
    const calendario = dialogo.getByRole("dialog", { name: "Calendario" });
    await calendario.waitFor();
    await mkdir(ARTIFACTS_DIR, { recursive: true });
    await page.screenshot({ path: path.join(ARTIFACTS_DIR, "date-field-calendar-chromium.png") });
    expect(await calendario.getByRole("heading").innerText()).toMatch(/^diciembre de 2026$/i);
    const dias = await calendario.locator("thead th").allInnerTexts();
    expect(dias.map((dia) => dia.trim().toLowerCase().slice(0, 2))).toEqual([
      "lu",
      "ma",
      "mi",
      "ju",
      "vi",
      "sá",
      "do",
    ]);
    // The focus sits on the chosen day: the arrows move it, Enter takes it.
    await page.keyboard.press("ArrowRight");
    await page.keyboard.press("Enter");
    await calendario.waitFor({ state: "detached" });
    expect(await mostrado(dialogo, "Fecha *")).toBe("18/12/2026");

    // Open again, then click the time: the calendar closes and the click lands on the hour.
    await dialogo.getByRole("button", { name: "Abrir calendario" }).click();
    await calendario.waitFor();
    await campo(dialogo, "Hora *").getByRole("spinbutton").first().click();
    await calendario.waitFor({ state: "detached" });
    await page.keyboard.type("1530");
    expect(await mostrado(dialogo, "Hora *")).toBe("15:30");
    expect(await mostrado(dialogo, "Fecha *")).toBe("18/12/2026");

    // Escape closes the calendar alone, not the appointment's dialog.
    await dialogo.getByRole("button", { name: "Abrir calendario" }).click();
    await calendario.waitFor();
    await page.keyboard.press("Escape");
    await calendario.waitFor({ state: "detached" });
    expect(await dialogo.isVisible()).toBe(true);
    await guardarCita(page, dialogo);
    expect(await citasGuardadas()).toEqual(["2026-12-18T15:30:00"]);
  });
});
