import { describe, expect, it } from "vitest";
import type { Page } from "playwright-core";
import { formatFecha, todayLocalIso } from "../src/lib/dates";
import { allCallsSeen, argsOf, type IpcCall } from "./support/ipc-log";
import { formEvents, recordFormEvents } from "./support/form-events";
import { usePacientesSuite } from "./support/pacientes-suite";
import { teclearFecha } from "./support/date-fields";

const suite = usePacientesSuite();

async function openList(
  options?: Parameters<typeof suite.open>[1],
): Promise<{ page: Page; calls: IpcCall[] }> {
  const opened = await suite.open("/pacientes", options);
  await opened.page.getByRole("heading", { name: "Pacientes" }).waitFor();
  return opened;
}

function searchBox(page: Page) {
  return page.getByPlaceholder("Buscar por nombre, apellido o C.I.…");
}

// Read in one go, so that rows redrawn meanwhile cannot leave a read waiting for a row now gone.
function rowNames(page: Page): Promise<string[]> {
  return page
    .locator("tbody tr")
    .evaluateAll((rows) => rows.map((row) => row.querySelector("td p")?.textContent ?? ""));
}

async function fillNuevoPaciente(page: Page, fields: { apellido: string; nombre: string }) {
  await page.getByRole("button", { name: "Nuevo paciente" }).click();
  const dialog = page.getByRole("dialog", { name: "Nuevo paciente" });
  await dialog.getByLabel("Apellido *").fill(fields.apellido);
  await dialog.getByLabel("Nombre *", { exact: true }).fill(fields.nombre);
  return dialog;
}

// A birth date whose birthday falls `offsetDays` from today, `years` years ago, in local time.
function birthDate(years: number, offsetDays: number): string {
  const day = new Date();
  day.setDate(day.getDate() + offsetDays);
  day.setFullYear(day.getFullYear() - years);
  return todayLocalIso(day);
}

describe("patient register", () => {
  it("words the total for 0, 1 and 2 patients and tells an empty register from no match", async () => {
    const { page } = await openList();
    await page.getByText("No hay pacientes registrados").waitFor();
    await page.getByText("0 pacientes registrados", { exact: true }).waitFor();

    await suite.seed({ nombre: "Ana", apellido: "Quispe" });
    await page.reload();
    await page.getByText("1 paciente registrado", { exact: true }).waitFor();

    await suite.seed({ nombre: "Luis", apellido: "Mamani" });
    await page.reload();
    await page.getByText("2 pacientes registrados", { exact: true }).waitFor();

    await searchBox(page).fill("zzz");
    await page.getByText("Sin resultados").waitFor();
    // The total counts every active patient, whatever the search shows.
    await page.getByText("2 pacientes registrados", { exact: true }).waitFor();
  });

  it("loads twice on opening, then once per pause in the typing", async () => {
    await suite.seed({ nombre: "Ana", apellido: "Quispe", ci: "4455667" });
    await suite.seed({ nombre: "Luis", apellido: "Mamani", ci: "1234567" });
    await suite.seed({ nombre: "Rosa", apellido: "Quiroga", ci: "9876543" });
    // The page's timers run on a clock of the test's, which keeps time by itself until paused.
    const { page, calls } = await openList({ beforeLoad: (tab) => tab.clock.install() });
    await expect
      .poll(() => argsOf(calls, "get_pacientes"))
      .toEqual([{ search: null }, { search: "" }]);
    // Each load sends its count after its rows, and a call is seen when it leaves, not when its
    // answer is drawn: both are waited for.
    await expect.poll(() => argsOf(calls, "get_patient_count")).toEqual([{}, {}]);
    await expect
      .poll(() => rowNames(page))
      .toEqual(["Mamani, Luis", "Quiroga, Rosa", "Quispe, Ana"]);

    // The page's pause is 250 ms. With its clock stopped, the keys come 200 ms of page time
    // apart, and 200 ms pass after the last: no search, however long the machine takes meanwhile.
    // Paused a minute ahead: the page's time runs on while the pause is on its way, for well
    // over a second on a busy machine, and a pause in the past is refused.
    await page.clock.pauseAt((await page.evaluate(() => Date.now())) + 60_000);
    for (const key of "Quis") {
      await searchBox(page).pressSequentially(key);
      await page.clock.runFor(200);
    }
    await allCallsSeen(page, calls);
    expect(argsOf(calls, "get_pacientes")).toHaveLength(2);
    // The pause runs out: one search, for the text at the pause, and no other later.
    await page.clock.runFor(50);
    await expect.poll(() => argsOf(calls, "get_pacientes").length).toBe(3);
    await page.clock.runFor(1000);
    await allCallsSeen(page, calls);
    expect(argsOf(calls, "get_pacientes").slice(2)).toEqual([{ search: "Quis" }]);
    await expect.poll(() => rowNames(page)).toEqual(["Quispe, Ana"]);
    await page.clock.resume();

    // By C.I.
    await searchBox(page).fill("12345");
    await expect.poll(() => rowNames(page)).toEqual(["Mamani, Luis"]);
    expect(argsOf(calls, "get_pacientes").at(-1)).toEqual({ search: "12345" });

    // Sent as typed, blanks and all.
    await searchBox(page).fill(" Qui");
    await expect.poll(() => argsOf(calls, "get_pacientes").at(-1)).toEqual({ search: " Qui" });
  });

  it("shows each patient's cells, with — where a value is missing", async () => {
    await suite.seed({
      nombre: "Ana",
      apellido: "quispe",
      sexo: "F",
      ci: "4455667",
      telefono: "70000000",
      fecha_nacimiento: birthDate(30, 0),
    });
    await suite.seed({ nombre: "Luis", apellido: "Mamani", fecha_nacimiento: birthDate(30, 1) });
    await suite.seed({ nombre: "Eva", apellido: "Zárate", sexo: "O" });
    const stored = await suite.host.command<{ created_at: string }[]>("get_pacientes", {
      search: null,
    });
    const registrado = stored.map((paciente) => formatFecha(paciente.created_at.slice(0, 10)));
    expect(registrado[0]).toMatch(/^\d\d\/\d\d\/\d{4}$/);

    const { page } = await openList();
    await page.locator("tbody tr").nth(2).waitFor();
    const cells = async (row: number) =>
      (await page.locator("tbody tr").nth(row).locator("td").allInnerTexts()).map((text) =>
        text.replace(/\n+/g, "\n"),
      );
    // Rows keep the command's order (by surname, byte order). On the birthday itself the age
    // rises; on the day before it has not yet.
    expect(await cells(0)).toEqual(["M\nMamani, Luis", "—", "29 años", "—", registrado[0]]);
    expect(await cells(1)).toEqual(["Z\nZárate, Eva\nOtro", "—", "—", "—", registrado[1]]);
    expect(await cells(2)).toEqual([
      "Q\nquispe, Ana\nFemenino",
      "4455667",
      "30 años",
      "70000000",
      registrado[2],
    ]);
  });

  it("creates a patient from the dialog: names as typed, empty fields as null", async () => {
    const { page, calls } = await openList();
    await page.getByText("No hay pacientes registrados").waitFor();
    const dialog = await fillNuevoPaciente(page, { apellido: "Quispe ", nombre: "  " });
    await teclearFecha(dialog, "Fecha de nacimiento", "1990-06-15");
    // A closed list is chosen from the keyboard, by the first letter of the option.
    await dialog.getByLabel("Sexo").press("f");
    await dialog.getByLabel("C.I.").fill("4455667");
    await dialog.getByRole("button", { name: "Crear paciente" }).click();

    await page.getByText("Paciente creado correctamente").first().waitFor();
    await dialog.waitFor({ state: "detached" });
    await page.getByText("1 paciente registrado", { exact: true }).waitFor();
    await expect.poll(() => rowNames(page)).toEqual(["Quispe ,   "]);
    expect(argsOf(calls, "create_paciente")).toEqual([
      {
        data: {
          nombre: "  ",
          apellido: "Quispe ",
          fecha_nacimiento: "1990-06-15",
          sexo: "F",
          ci: "4455667",
          telefono: null,
          email: null,
          direccion: null,
          ocupacion: null,
          contacto_emergencia: null,
          telefono_emergencia: null,
        },
      },
    ]);
    const [stored] = await suite.host.command<Record<string, unknown>[]>("get_pacientes", {
      search: null,
    });
    expect(stored).toMatchObject({ nombre: "  ", apellido: "Quispe ", sexo: "F", email: null });

    // The next opening starts from empty fields again.
    await page.getByRole("button", { name: "Nuevo paciente" }).click();
    expect(await page.getByLabel("Apellido *").inputValue()).toBe("");
    expect(await page.getByLabel("Sexo").inputValue()).toBe("");
  });

  it("requires both names, focusing the first, and checks again at every change", async () => {
    const { page, calls } = await openList();
    const dialog = await fillNuevoPaciente(page, { apellido: "", nombre: "" });
    await dialog.getByRole("button", { name: "Crear paciente" }).click();
    await expect.poll(() => dialog.getByText("Requerido").count()).toBe(2);
    expect(
      await dialog.getByLabel("Apellido *").evaluate((el) => el === document.activeElement),
    ).toBe(true);

    await dialog.getByLabel("Apellido *").fill("Quispe");
    await expect.poll(() => dialog.getByText("Requerido").count()).toBe(1);
    await dialog.getByLabel("Nombre *", { exact: true }).fill(" ");
    await expect.poll(() => dialog.getByText("Requerido").count()).toBe(0);
    expect(argsOf(calls, "create_paciente")).toEqual([]);
  });

  it("checks the e-mail after the input's own check", async () => {
    const { page, calls } = await openList();
    const dialog = await fillNuevoPaciente(page, { apellido: "Quispe", nombre: "Ana" });
    const crear = dialog.getByRole("button", { name: "Crear paciente" });
    const email = dialog.getByLabel("Email");

    // Not an address at all for the e-mail input: its own check stops the form first.
    await email.fill("ana@");
    await recordFormEvents(page);
    await crear.click();
    expect(await email.evaluate((el: HTMLInputElement) => el.validity.typeMismatch)).toBe(true);
    // The click was the attempt, and it stopped at the input: the form was never sent, so the
    // form's own rules, which run on sending, have not run and will not.
    expect(await formEvents(page)).toEqual(["invalid Email"]);
    expect(await dialog.getByText("Email inválido").count()).toBe(0);

    // An address the input accepts but the form does not: a domain without a dot.
    await email.fill("a@b");
    await crear.click();
    await dialog.getByText("Email inválido").waitFor();
    expect(await email.evaluate((el) => el === document.activeElement)).toBe(true);
    expect(argsOf(calls, "create_paciente")).toEqual([]);

    await email.fill("ana@clinica.bo");
    await expect.poll(() => dialog.getByText("Email inválido").count()).toBe(0);
    await crear.click();
    await page.getByText("Paciente creado correctamente").first().waitFor();
    expect(argsOf(calls, "create_paciente")).toEqual([
      expect.objectContaining({ data: expect.objectContaining({ email: "ana@clinica.bo" }) }),
    ]);
  });

  it("opens a record from its row and shows the last rows again on the way back", async () => {
    const id = await suite.seed({ nombre: "Ana", apellido: "Quispe" });
    const { page } = await openList();
    await searchBox(page).fill("Quis");
    await page.getByRole("row", { name: /Quispe, Ana/ }).click();
    await page.waitForURL(new RegExp(`/pacientes/${id}$`));
    await page.getByRole("heading", { name: "Quispe, Ana" }).waitFor();

    await page.getByRole("button", { name: "Volver" }).click();
    await page.waitForURL(/\/pacientes$/);
    expect(await searchBox(page).inputValue()).toBe("");
    expect(await rowNames(page)).toEqual(["Quispe, Ana"]);
  });

  it("reaches the rows with Tab after the search box and opens one with Enter", async () => {
    await suite.seed({ nombre: "Luis", apellido: "Mamani" });
    const id = await suite.seed({ nombre: "Ana", apellido: "Quispe" });
    const { page } = await openList();
    await page.getByRole("row", { name: /Quispe, Ana/ }).waitFor();
    await searchBox(page).focus();
    await page.keyboard.press("Tab");
    // A row's ring is an outline in the ring colour (WebKit draws no shadow on rows).
    const rowRing = (name: RegExp) =>
      page.getByRole("row", { name }).evaluate(async (row) => {
        await Promise.all(row.getAnimations().map((animation) => animation.finished));
        const ring = document.createElement("div");
        ring.style.color = "hsl(var(--ring))";
        document.body.append(ring);
        const ringColour = getComputedStyle(ring).color;
        ring.remove();
        const style = getComputedStyle(row);
        return {
          focused: row === document.activeElement && row.matches(":focus-visible"),
          outline: `${style.outlineStyle} ${style.outlineWidth}`,
          inRingColour: style.outlineColor === ringColour,
        };
      });
    const RINGED = { focused: true, outline: "solid 2px", inRingColour: true };
    expect(await rowRing(/Mamani, Luis/)).toEqual(RINGED);
    await page.keyboard.press("Tab");
    expect(await rowRing(/Quispe, Ana/)).toEqual(RINGED);
    await page.keyboard.press("Enter");
    await page.waitForURL(new RegExp(`/pacientes/${id}$`));
    await page.getByRole("heading", { name: "Quispe, Ana" }).waitFor();
  });
});
