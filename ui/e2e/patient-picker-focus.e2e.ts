import { describe, expect, it } from "vitest";
import type { Locator, Page } from "playwright-core";
import { argsOf } from "./support/ipc-log";
import { formEvents, recordFormEvents } from "./support/form-events";
import { usePacientesSuite } from "./support/pacientes-suite";

// The document pages' patient picker used from the keyboard: the arrows walk the suggestions,
// Enter chooses without sending the page's form, Escape closes them, and the focus goes on.
const suite = usePacientesSuite();
const PAGES = [
  ["/recetas", "create_receta"],
  ["/certificados", "create_certificado"],
] as const;

async function seedThree(): Promise<void> {
  await suite.seed({ nombre: "Luis", apellido: "Mamani", ci: "1234567" });
  await suite.seed({ nombre: "Rosa", apellido: "Mamani" });
  await suite.seed({ nombre: "Ana", apellido: "Mamani Quispe" });
}

/** The highlighted suggestion as the search box announces it, or null. */
async function highlighted(page: Page, search: Locator): Promise<string | null> {
  const id = await search.getAttribute("aria-activedescendant");
  if (id === null) return null;
  const option = page.locator(`[id="${id}"]`);
  expect(await option.getAttribute("aria-selected")).toBe("true");
  return option.innerText();
}

async function openWithSuggestions(pathname: string) {
  await seedThree();
  const { page, calls } = await suite.open(pathname);
  const search = page.getByLabel("Paciente", { exact: true });
  // Pasted in one change, so that one search answers: a later answer would redraw the list.
  await search.fill("Mam");
  const suggestions = page.getByRole("listbox", { name: "Pacientes encontrados" });
  await suggestions.getByRole("option").nth(2).waitFor();
  return { page, calls, search, suggestions };
}

describe("patient picker of the document pages", () => {
  it.each(PAGES)(
    "on %s walks the suggestions with the arrows and chooses with Enter, sending nothing",
    async (pathname, create) => {
      const { page, calls, search, suggestions } = await openWithSuggestions(pathname);
      expect(await search.getAttribute("aria-expanded")).toBe("true");
      expect(await highlighted(page, search)).toBeNull();
      const steps: Array<[string, string]> = [
        ["ArrowDown", "Mamani, Luis\nCI: 1234567"],
        ["ArrowDown", "Mamani, Rosa"],
        ["ArrowDown", "Mamani Quispe, Ana"],
        ["ArrowDown", "Mamani, Luis\nCI: 1234567"], // wraps to the first
        ["ArrowUp", "Mamani Quispe, Ana"], // and back to the last
        ["ArrowUp", "Mamani, Rosa"],
      ];
      await recordFormEvents(page);
      for (const [key, expected] of steps) {
        await page.keyboard.press(key);
        expect((await highlighted(page, search))?.replace(/\s*\n\s*/g, "\n")).toBe(expected);
        // The keyboard stays in the search box all along.
        expect(await search.evaluate((box) => box === document.activeElement)).toBe(true);
      }
      await page.keyboard.press("Enter");
      await page.getByText("Seleccionado: Mamani, Rosa").waitFor();
      await suggestions.waitFor({ state: "detached" });
      expect(await search.inputValue()).toBe("Mamani, Rosa");
      // The form was not sent (the browser sends it within the key press, or not at all): no
      // message of its rules, no record.
      expect(await formEvents(page)).toEqual([]);
      expect(await page.getByText("Selecciona un paciente").count()).toBe(0);
      expect(await page.getByText("Requerido").count()).toBe(0);
      expect(argsOf(calls, create)).toEqual([]);

      // The focus went on to the next field; one step back is the search box.
      expect(
        await search.evaluate(
          (box) =>
            document.activeElement !== null &&
            document.activeElement !== document.body &&
            (box.compareDocumentPosition(document.activeElement) &
              Node.DOCUMENT_POSITION_FOLLOWING) !==
              0,
        ),
      ).toBe(true);
      await page.keyboard.press("Shift+Tab");
      expect(await search.evaluate((box) => box === document.activeElement)).toBe(true);
    },
  );

  it.each(PAGES)(
    "on %s closes the suggestions with Escape; Enter then sends the form as before",
    async (pathname, create) => {
      const { page, calls, search, suggestions } = await openWithSuggestions(pathname);
      // Enter with the list open and nobody highlighted does not send the form either.
      await recordFormEvents(page);
      await page.keyboard.press("Enter");
      expect(await formEvents(page)).toEqual([]);
      expect(await suggestions.getByRole("option").count()).toBe(3);
      await page.keyboard.press("ArrowDown");
      await page.keyboard.press("Escape");
      await suggestions.waitFor({ state: "detached" });
      expect(await search.getAttribute("aria-expanded")).toBe("false");
      expect(await search.getAttribute("aria-activedescendant")).toBeNull();
      expect(await search.inputValue()).toBe("Mam");
      expect(await page.getByText(/^Seleccionado:/).count()).toBe(0);

      expect(await page.getByText("Selecciona un paciente").count()).toBe(0);
      expect(await formEvents(page)).toEqual([]);
      await page.keyboard.press("Enter");
      expect(await formEvents(page)).toEqual(["submit"]);
      await page.getByText("Selecciona un paciente").first().waitFor();
      expect(argsOf(calls, create)).toEqual([]);
    },
  );

  it("chooses a suggestion with a click, keeping the name whole within reach", async () => {
    await suite.seed({
      nombre: "María Cristina",
      apellido: "Fernández de Córdova Gutiérrez Sánchez-Bustamante",
    });
    const { page } = await suite.open("/recetas");
    await page.getByLabel("Paciente", { exact: true }).click();
    await page.keyboard.type("fer");
    const nombre = "Fernández de Córdova Gutiérrez Sánchez-Bustamante, María Cristina";
    const option = page.getByRole("option", { name: nombre });
    expect(await option.getAttribute("title")).toBe(nombre);
    await option.click();
    await page.getByText(`Seleccionado: ${nombre}`).waitFor();
  });
});
