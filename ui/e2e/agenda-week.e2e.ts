import { mkdir } from "node:fs/promises";
import path from "node:path";
import { beforeAll, describe, expect, it } from "vitest";
import type { Locator, Page } from "playwright-core";
import { formatFecha } from "../src/lib/dates";
import { mostrado, teclear, teclearFecha } from "./support/date-fields";
import { createCita, createPaciente, localDate, plusDays } from "./support/seed";
import type { Cita } from "../src/lib/records";
import { focusLook, KIT_RING } from "./support/focus";
import { useSuite } from "./support/suite";
import { ARTIFACTS_DIR, SAMPLE_PERFIL } from "./support/test-host";

// The week on screen is the current one; every case books on its own weekday so the cases
// can share one database.
const now = new Date();
const monday = plusDays(now, -((now.getDay() + 6) % 7));
const day = (index: number) => localDate(plusDays(monday, index));
const WEEK = { fechaInicio: `${day(0)}T00:00:00`, fechaFin: `${day(7)}T00:00:00` };
const [MON, TUE, WED, THU, FRI, SAT] = [0, 1, 2, 3, 4, 5];

let quispe: number;
let mamani: number;

const suite = useSuite(async (host) => {
  await host.command("upsert_medico_perfil", { data: SAMPLE_PERFIL });
  quispe = await createPaciente(host, "Ana", "Quispe", "123456");
  mamani = await createPaciente(host, "Luis", "Mamani");
});

beforeAll(async () => {
  await mkdir(ARTIFACTS_DIR, { recursive: true });
});

async function openAgenda(): Promise<Page> {
  const page = await suite.open("/agenda");
  await page.getByRole("rowheader", { name: "7:00", exact: true }).waitFor();
  return page;
}

function citasOf(weekday: number): Promise<Cita[]> {
  return suite.host
    .command<Cita[]>("get_citas", WEEK)
    .then((citas) => citas.filter((cita) => cita.fecha_hora.startsWith(day(weekday))));
}

/** The grid cell of an hour row and a weekday (Monday 0). */
function cell(page: Page, hour: number, weekday: number): Locator {
  return page
    .locator("tbody tr")
    .filter({ has: page.getByRole("rowheader", { name: `${hour}:00`, exact: true }) })
    .locator("td")
    .nth(weekday);
}

/** Each chip of a cell as its two lines (a chip's tooltip marks it). */
async function chips(target: Locator): Promise<string[]> {
  const texts = await target.locator("div[title]").allInnerTexts();
  return texts.map((text) => text.replace(/\n+/g, "\n"));
}

function citaHour(cita: Cita): number {
  return Number(cita.fecha_hora.slice(11, 13));
}

function dialog(page: Page): Locator {
  return page.getByRole("dialog");
}

describe("agenda", () => {
  it("asks for a patient and a date on an empty submit, and sends nothing", async () => {
    const page = await openAgenda();
    await page.getByRole("button", { name: "Nueva cita" }).click();
    await dialog(page).getByRole("heading", { name: "Nueva cita" }).waitFor();
    expect(await mostrado(page, "Fecha *")).toBe("dd/mm/aaaa");
    expect(await mostrado(page, "Hora *")).toBe("09:00");
    const calls: string[] = [];
    page.on("request", (request) => calls.push(new URL(request.url()).pathname));
    await page.getByRole("button", { name: "Crear cita" }).click();
    await page.getByText("Selecciona un paciente", { exact: true }).waitFor();
    expect(await page.getByText("Requerido", { exact: true }).count()).toBe(1);
    expect(await page.evaluate(() => document.activeElement?.id)).toBe("cita-paciente");
    expect(calls.filter((call) => call.startsWith("/ipc/create"))).toEqual([]);
    await page.keyboard.press("Escape");
    await dialog(page).waitFor({ state: "detached" });
  });

  it("books from the top bar, keeping the chosen patient through a new search", async () => {
    const page = await openAgenda();
    await page.getByRole("button", { name: "Nueva cita" }).click();
    await page.getByPlaceholder("Buscar paciente…").fill("Quis");
    const patient = page.getByRole("listbox", { name: "Paciente *" });
    await patient.getByRole("option", { name: "Quispe, Ana — CI: 123456" }).click();
    await page.getByPlaceholder("Buscar paciente…").fill("Mam");
    await patient.getByRole("option", { name: "Mamani, Luis", exact: true }).waitFor();
    await teclearFecha(page, "Fecha *", day(WED));
    await teclear(page, "Hora *", "1030");
    await page.getByLabel("Motivo").fill("Control");
    await page.getByRole("button", { name: "Crear cita" }).click();
    await page.getByText("Cita creada", { exact: true }).waitFor();
    await dialog(page).waitFor({ state: "detached" });
    await expect.poll(() => chips(cell(page, 10, WED))).toEqual(["Quispe, Ana\n10:30 · Control"]);
    expect(await citasOf(WED)).toMatchObject([
      {
        paciente_id: quispe,
        fecha_hora: `${day(WED)}T10:30:00`,
        motivo: "Control",
        notas: null,
        estado: "programada",
      },
    ]);
  });

  it("books from Thursday's 15:00 cell on Thursday at nine", async () => {
    const page = await openAgenda();
    await cell(page, 15, THU).click();
    await dialog(page).getByRole("heading", { name: "Nueva cita" }).waitFor();
    expect(await mostrado(page, "Fecha *")).toBe(formatFecha(day(THU)));
    expect(await mostrado(page, "Hora *")).toBe("09:00");
    const patient = page.getByRole("listbox", { name: "Paciente *" });
    await patient.getByRole("option", { name: "Mamani, Luis", exact: true }).click();
    await page.getByRole("button", { name: "Crear cita" }).click();
    // No reason: the second line is the time alone.
    await expect.poll(() => chips(cell(page, 9, THU))).toEqual(["Mamani, Luis\n09:00"]);
    expect(await citasOf(THU)).toMatchObject([
      { paciente_id: mamani, fecha_hora: `${day(THU)}T09:00:00`, motivo: null, notas: null },
    ]);
  });

  it("completes and cancels from a chip, after which only Editar is offered", async () => {
    await createCita(suite.host, quispe, `${day(FRI)}T11:00:00`, { motivo: "Completar" });
    await createCita(suite.host, mamani, `${day(FRI)}T12:00:00`);
    const page = await openAgenda();
    for (const [hour, action, estado] of [
      [11, "Completar", "completada"],
      [12, "Cancelar", "cancelada"],
    ] as const) {
      const target = cell(page, hour, FRI);
      await target.locator("p").first().hover();
      await expect.poll(() => target.getByRole("button").count()).toBe(3);
      await target.getByRole("button", { name: action }).click();
      await expect
        .poll(async () => (await citasOf(FRI)).find((item) => citaHour(item) === hour)?.estado)
        .toBe(estado);
      await page.mouse.move(0, 0);
      await target.locator("p").first().hover();
      await page.waitForFunction(
        (element) => element?.querySelectorAll("button").length === 1,
        await target.elementHandle(),
      );
      const names = await target
        .getByRole("button")
        .evaluateAll((buttons) => buttons.map((button) => button.getAttribute("aria-label")));
      expect(names).toEqual(["Editar"]);
    }
    await page.screenshot({ path: path.join(ARTIFACTS_DIR, "agenda-week.png") });
  });

  it("shows a chip's actions beside its name on hover and on Tab, and works them by keyboard", async () => {
    await createCita(suite.host, quispe, `${day(MON)}T08:00:00`, {
      motivo: "Dolor de cabeza persistente desde hace tres semanas",
    });
    const page = await openAgenda();
    const chip = cell(page, 8, MON).locator("div[title]");
    expect(await chip.getAttribute("title")).toBe(
      "Quispe, Ana · Dolor de cabeza persistente desde hace tres semanas",
    );
    const name = chip.getByText("Quispe, Ana", { exact: true });
    const completar = chip.getByRole("button", { name: "Completar" });
    expect(await completar.isVisible()).toBe(false);
    // Under the pointer the icons stand beside the name, not over it.
    await name.hover();
    await completar.waitFor();
    const nameBox = await name.boundingBox();
    const iconsBox = await completar.boundingBox();
    expect(nameBox!.x + nameBox!.width).toBeLessThanOrEqual(iconsBox!.x);
    await page.mouse.move(0, 0);
    await completar.waitFor({ state: "hidden" });

    // From the top bar, Tab stops on the chip, which shows its actions, and then on them.
    await page.getByRole("button", { name: "Nueva cita" }).focus();
    await page.keyboard.press("Tab");
    expect(await focusLook(chip)).toEqual(KIT_RING);
    await completar.waitFor();
    await page.keyboard.press("Tab");
    expect(await focusLook(completar)).toEqual(KIT_RING);
    await page.screenshot({ path: path.join(ARTIFACTS_DIR, "agenda-chip-focus.png") });
    await page.keyboard.press("Tab");
    await page.keyboard.press("Tab");
    await page.keyboard.press("Enter");
    await dialog(page).getByRole("heading", { name: "Editar cita" }).waitFor();
    await page.keyboard.press("Escape");
    await dialog(page).waitFor({ state: "detached" });
    await page.getByRole("button", { name: "Nueva cita" }).focus();
    await page.keyboard.press("Tab");
    await page.keyboard.press("Tab");
    await page.keyboard.press("Enter");
    await expect
      .poll(async () => (await citasOf(MON)).map((cita) => cita.estado))
      .toEqual(["completada"]);
  });

  it("keeps a completed appointment completed through an edit", async () => {
    await createCita(suite.host, quispe, `${day(SAT)}T14:00:00`, { estado: "completada" });
    const page = await openAgenda();
    const target = cell(page, 14, SAT);
    await target.locator("p").first().hover();
    await target.getByRole("button", { name: "Editar" }).click();
    await dialog(page).getByRole("heading", { name: "Editar cita" }).waitFor();
    expect(await mostrado(page, "Fecha *")).toBe(formatFecha(day(SAT)));
    expect(await mostrado(page, "Hora *")).toBe("14:00");
    const chosen = page.getByRole("option", { selected: true });
    expect(await chosen.innerText()).toBe("Quispe, Ana — CI: 123456");
    await page.getByLabel("Motivo").fill("Revisión");
    await page.getByRole("button", { name: "Guardar cambios" }).click();
    await page.getByText("Cita actualizada", { exact: true }).waitFor();
    expect(await citasOf(SAT)).toMatchObject([
      { fecha_hora: `${day(SAT)}T14:00:00`, motivo: "Revisión", estado: "completada" },
    ]);
  });

  it("counts appointments outside 7 to 19 in the day but places only those inside", async () => {
    for (const time of ["06:30", "19:45", "20:00"]) {
      await createCita(suite.host, mamani, `${day(TUE)}T${time}:00`);
    }
    const page = await openAgenda();
    const header = page.locator("thead th").nth(TUE + 1);
    await header.getByText("3", { exact: true }).waitFor();
    await expect.poll(() => chips(cell(page, 19, TUE))).toEqual(["Mamani, Luis\n19:45"]);
    expect(await page.locator("tbody td").nth(TUE).locator("p").count()).toBe(0);
    let placed = 0;
    for (let hour = 7; hour <= 19; hour += 1) {
      placed += (await chips(cell(page, hour, TUE))).length;
    }
    expect(placed).toBe(1);
  });

  it("moves a week at a time and comes back with Hoy", async () => {
    const page = await openAgenda();
    const bounds = async (action: () => Promise<void>) => {
      const request = page.waitForRequest((sent) => sent.url().endsWith("/ipc/get_citas"));
      await action();
      return (await request).postDataJSON();
    };
    const title = await page.getByRole("heading", { level: 1 }).innerText();
    expect(
      await bounds(() => page.getByRole("button", { name: "Semana siguiente" }).click()),
    ).toEqual({ fechaInicio: WEEK.fechaFin, fechaFin: `${day(14)}T00:00:00` });
    expect(
      await bounds(() => page.getByRole("button", { name: "Semana anterior" }).click()),
    ).toEqual(WEEK);
    expect(
      await bounds(() => page.getByRole("button", { name: "Semana anterior" }).click()),
    ).toEqual({ fechaInicio: `${day(-7)}T00:00:00`, fechaFin: WEEK.fechaInicio });
    expect(await bounds(() => page.getByRole("button", { name: "Hoy" }).click())).toEqual(WEEK);
    expect(await page.getByRole("heading", { level: 1 }).innerText()).toBe(title);
    // Today's column is tinted.
    const todayIndex = (now.getDay() + 6) % 7;
    expect(await cell(page, 7, todayIndex).getAttribute("class")).toContain("bg-primary/5");
    expect(await cell(page, 7, (todayIndex + 1) % 7).getAttribute("class")).not.toContain(
      "bg-primary/5",
    );
  });
});
