import { describe, expect, it } from "vitest";
import { usePacientesSuite } from "./support/pacientes-suite";

// Choosing a patient in the document pages' picker hands the keyboard on to the next field.
const suite = usePacientesSuite();

describe("patient picker of the document pages", () => {
  it.each(["/recetas", "/certificados"])(
    "on %s moves the focus on to the next field once a patient is chosen",
    async (pathname) => {
      await suite.seed({ nombre: "Luis", apellido: "Mamani", ci: "1234567" });
      const { page } = await suite.open(pathname);
      const search = page.getByLabel("Paciente", { exact: true });
      await search.click();
      await page.keyboard.type("Mam");
      const suggestion = page.getByRole("button", { name: "Mamani, Luis CI: 1234567" });
      await suggestion.waitFor();
      await page.keyboard.press("Tab");
      expect(await suggestion.evaluate((button) => button === document.activeElement)).toBe(true);
      await page.keyboard.press("Enter");
      await page.getByText("Seleccionado: Mamani, Luis — CI: 1234567").waitFor();

      // The focus is on a field after the patient card, not back at the top of the page.
      const landed = await search.evaluate((box) => {
        const active = document.activeElement;
        return {
          onBody: active === document.body || active === null,
          afterPicker:
            active !== null &&
            (box.compareDocumentPosition(active) & Node.DOCUMENT_POSITION_FOLLOWING) !== 0,
          field:
            active instanceof HTMLInputElement || active?.getAttribute("role") === "spinbutton",
        };
      });
      expect(landed).toEqual({ onBody: false, afterPicker: true, field: true });
      // It is the very next stop: one step back is the search box.
      await page.keyboard.press("Shift+Tab");
      expect(await search.evaluate((box) => box === document.activeElement)).toBe(true);
    },
  );
});
