import { describe, expect, it } from "vitest";
import type { Locator, Page } from "playwright-core";
import type { Cita } from "../src/lib/records";
import { usePacientesSuite } from "./support/pacientes-suite";
import { createCita, localDate } from "./support/seed";

// The appointment form's patient list box, used with the mouse and with the keyboard alone; every
// case reads back whom the stored appointment was booked for.
const suite = usePacientesSuite();
const today = localDate(new Date());
const EVERY_DAY = { fechaInicio: "2000-01-01T00:00:00", fechaFin: "2100-01-01T00:00:00" };

async function seedTwo(): Promise<{ quispe: number; mamani: number }> {
  const quispe = await suite.seed({ nombre: "Ana", apellido: "Quispe", ci: "123456" });
  const mamani = await suite.seed({ nombre: "Luis", apellido: "Mamani" });
  return { quispe, mamani };
}

/** Opens the agenda and "Nueva cita" from today's 10:00 cell, so the date is already set. */
async function openNuevaCita(): Promise<Page> {
  const { page } = await suite.open("/agenda");
  const row = page
    .locator("tbody tr")
    .filter({ has: page.getByRole("rowheader", { name: "10:00", exact: true }) });
  const todayIndex = (new Date().getDay() + 6) % 7;
  await row.locator("td").nth(todayIndex).click();
  await page.getByRole("dialog").getByRole("heading", { name: "Nueva cita" }).waitFor();
  return page;
}

function listbox(page: Page): Locator {
  return page.getByRole("listbox", { name: "Paciente *" });
}

/** The names of the options drawn as chosen. */
function chosen(page: Page): Promise<string[]> {
  return listbox(page).locator('[role="option"][aria-selected="true"]').allInnerTexts();
}

async function search(page: Page, text: string, expected: string[]): Promise<void> {
  await page.getByPlaceholder("Buscar paciente…").fill(text);
  await page.waitForFunction(
    (names) =>
      JSON.stringify(
        Array.from(document.querySelectorAll('[role="option"]'), (option) => option.textContent),
      ) === JSON.stringify(names),
    expected,
  );
}

function seleccionado(page: Page): Locator {
  return page.getByText(/^Seleccionado:/);
}

async function storedPacientes(page: Page): Promise<number[]> {
  await page.getByRole("dialog").waitFor({ state: "detached" });
  const citas = await suite.host.command<Cita[]>("get_citas", EVERY_DAY);
  return citas.map((cita) => cita.paciente_id);
}

describe("appointment form's patient list", () => {
  it("books the only result of a search, which nothing draws as chosen before the click", async () => {
    const { quispe } = await seedTwo();
    const page = await openNuevaCita();
    await search(page, "Quis", ["Quispe, Ana — CI: 123456"]);
    expect(await chosen(page)).toEqual([]);
    expect(await seleccionado(page).count()).toBe(0);
    await listbox(page).getByRole("option", { name: "Quispe, Ana — CI: 123456" }).click();
    expect(await chosen(page)).toEqual(["Quispe, Ana — CI: 123456"]);
    expect(await seleccionado(page).innerText()).toBe("Seleccionado: Quispe, Ana — CI: 123456");
    await page.getByRole("button", { name: "Crear cita" }).click();
    expect(await storedPacientes(page)).toEqual([quispe]);
  });

  it("books the first row of the full list", async () => {
    const { mamani } = await seedTwo();
    const page = await openNuevaCita();
    await search(page, "", ["Mamani, Luis", "Quispe, Ana — CI: 123456"]);
    expect(await chosen(page)).toEqual([]);
    await listbox(page).getByRole("option", { name: "Mamani, Luis", exact: true }).click();
    await page.getByRole("button", { name: "Crear cita" }).click();
    expect(await storedPacientes(page)).toEqual([mamani]);
  });

  it("books B after A was chosen and a search showed B alone", async () => {
    const { mamani } = await seedTwo();
    const page = await openNuevaCita();
    await search(page, "", ["Mamani, Luis", "Quispe, Ana — CI: 123456"]);
    await listbox(page).getByRole("option", { name: "Quispe, Ana — CI: 123456" }).click();
    await search(page, "Mam", ["Mamani, Luis"]);
    // A is still the one to be booked: not drawn in a list that does not hold it, but named.
    expect(await chosen(page)).toEqual([]);
    expect(await seleccionado(page).innerText()).toBe("Seleccionado: Quispe, Ana — CI: 123456");
    await listbox(page).getByRole("option", { name: "Mamani, Luis", exact: true }).click();
    expect(await chosen(page)).toEqual(["Mamani, Luis"]);
    expect(await seleccionado(page).innerText()).toBe("Seleccionado: Mamani, Luis");
    await page.getByRole("button", { name: "Crear cita" }).click();
    expect(await storedPacientes(page)).toEqual([mamani]);
  });

  it("opens an edit with its patient chosen and books the patient chosen instead", async () => {
    const { quispe, mamani } = await seedTwo();
    await createCita(suite.host, quispe, `${today}T11:00:00`);
    const { page } = await suite.open("/agenda");
    await page.getByText("Quispe, Ana", { exact: true }).hover();
    await page.getByRole("button", { name: "Editar" }).click();
    await page.getByRole("dialog").getByRole("heading", { name: "Editar cita" }).waitFor();
    await listbox(page).getByRole("option").first().waitFor();
    expect(await chosen(page)).toEqual(["Quispe, Ana — CI: 123456"]);
    await search(page, "Luis", ["Mamani, Luis"]);
    await listbox(page).getByRole("option", { name: "Mamani, Luis", exact: true }).click();
    await page.getByRole("button", { name: "Guardar cambios" }).click();
    expect(await storedPacientes(page)).toEqual([mamani]);
  });

  it("chooses with the arrow keys and books with the keyboard alone", async () => {
    const { quispe } = await seedTwo();
    const page = await openNuevaCita();
    await search(page, "", ["Mamani, Luis", "Quispe, Ana — CI: 123456"]);
    // The dialog starts in the search box; Tab leads to the list.
    await page.keyboard.press("Tab");
    expect(await listbox(page).evaluate((box) => box === document.activeElement)).toBe(true);
    const steps: Array<[string, string[]]> = [
      ["ArrowDown", ["Mamani, Luis"]],
      ["ArrowDown", ["Quispe, Ana — CI: 123456"]],
      ["ArrowDown", ["Quispe, Ana — CI: 123456"]],
      ["ArrowUp", ["Mamani, Luis"]],
      ["End", ["Quispe, Ana — CI: 123456"]],
    ];
    for (const [key, expected] of steps) {
      await page.keyboard.press(key);
      expect(await chosen(page)).toEqual(expected);
    }
    // The active option is announced as the list's current one.
    const active = await listbox(page).getAttribute("aria-activedescendant");
    expect(await page.locator(`[id="${active}"]`).innerText()).toBe("Quispe, Ana — CI: 123456");
    for (let presses = 0; presses < 20; presses += 1) {
      const onSubmit = await page.evaluate(
        () => document.activeElement?.textContent === "Crear cita",
      );
      if (onSubmit) break;
      await page.keyboard.press("Tab");
    }
    await page.keyboard.press("Enter");
    expect(await storedPacientes(page)).toEqual([quispe]);
  });
});
