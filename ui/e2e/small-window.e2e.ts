import { describe, expect, it } from "vitest";
import type { Locator, Page } from "playwright-core";
import type { Paciente } from "../src/lib/records";
import { animationsFinished } from "./support/animations";
import { useSuite } from "./support/suite";
import { SAMPLE_PERFIL } from "./support/test-host";

// The window's smallest size, and how dialogs sit in it and in windows of odd sizes.
const SMALLEST = { width: 960, height: 600 };

const suite = useSuite(async (host) => {
  await host.command("upsert_medico_perfil", { data: SAMPLE_PERFIL });
});

async function box(target: Locator) {
  const found = await target.boundingBox();
  if (found === null) throw new Error("not drawn");
  return found;
}

/** Whether the whole of the element lies inside the window. */
async function inWindow(page: Page, target: Locator): Promise<boolean> {
  const { x, y, width, height } = await box(target);
  const size = page.viewportSize() ?? SMALLEST;
  return x >= 0 && y >= 0 && x + width <= size.width && y + height <= size.height;
}

/** The element's scroll position once it is at rest: NaN while a scroll still moves it. */
async function restingScrollTop(target: Locator): Promise<number> {
  return target.evaluate(
    (node) =>
      new Promise<number>((resolve) => {
        const first = node.scrollTop;
        requestAnimationFrame(() =>
          requestAnimationFrame(() => resolve(node.scrollTop === first ? first : Number.NaN)),
        );
      }),
  );
}

async function openPatientForm(page: Page): Promise<Locator> {
  await page.getByRole("button", { name: "Nuevo paciente" }).click();
  const dialog = page.getByRole("dialog", { name: "Nuevo paciente" });
  await dialog.getByLabel("Apellido *").pressSequentially("Condori");
  await dialog.getByLabel("Nombre *", { exact: true }).pressSequentially("Rosa");
  return dialog;
}

async function pacientesNamed(apellido: string): Promise<Paciente[]> {
  return suite.host.command<Paciente[]>("get_pacientes", { search: apellido });
}

describe("the smallest window", () => {
  it("keeps the agenda's week title on one line, the longest month pair included", async () => {
    const page = await suite.open("/agenda", {
      // The week of 28 September 2026 carries the longest title of the year.
      beforeLoad: (tab) => tab.clock.setFixedTime(new Date(2026, 8, 30, 10)),
    });
    await page.setViewportSize(SMALLEST);
    const title = page.getByRole("heading", { level: 1 });
    await page.getByText("Cargando…").waitFor({ state: "detached" });
    expect(await title.innerText()).toBe("Septiembre – Octubre 2026");
    // Measured once the page's fade-in has run: while it moves the page, the box's height is
    // off by a rounding error.
    await animationsFinished(page);
    const { height, lineHeight } = await title.evaluate((node) => ({
      height: node.getBoundingClientRect().height,
      lineHeight: parseFloat(getComputedStyle(node).lineHeight),
    }));
    // A second line would add a whole line height.
    expect(Math.abs(height - lineHeight)).toBeLessThan(0.5);
    // Nothing of the top bar is pushed out of the window or under the title.
    const nuevaCita = page.getByRole("button", { name: "Nueva cita" });
    expect(await inWindow(page, nuevaCita)).toBe(true);
    const titleBox = await box(title);
    const legendBox = await box(page.getByText("Programada", { exact: true }));
    expect(titleBox.x + titleBox.width).toBeLessThan(legendBox.x);
  });

  it.each([
    [
      "the mouse wheel",
      async (page: Page, dialog: Locator, save: Locator) => {
        const { x, y, width, height } = await box(dialog);
        await page.mouse.move(x + width / 2, y + height / 2);
        for (let turn = 0; turn < 20 && !(await inWindow(page, save)); turn++) {
          const before = await dialog.evaluate((node) => node.scrollTop);
          await page.mouse.wheel(0, 120);
          // The wheel scrolls the dialog, maybe over several frames: look again once it has
          // moved and stopped, so the button is clicked where it stays.
          await expect
            .poll(() => restingScrollTop(dialog), { timeout: 10_000 })
            .toBeGreaterThan(before);
        }
        expect(await inWindow(page, save)).toBe(true);
        const button = await box(save);
        await page.mouse.click(button.x + button.width / 2, button.y + button.height / 2);
      },
    ],
    [
      "the keyboard",
      async (page: Page, _dialog: Locator, save: Locator) => {
        for (
          let step = 0;
          step < 20 && !(await save.evaluate((n) => n === document.activeElement));
          step++
        ) {
          await page.keyboard.press("Tab");
        }
        expect(await inWindow(page, save)).toBe(true);
        await page.keyboard.press("Enter");
      },
    ],
  ])(
    "lets the patient form scroll inside the window to its save button with %s",
    async (_way, reach) => {
      const page = await suite.open("/pacientes");
      await page.setViewportSize(SMALLEST);
      const dialog = await openPatientForm(page);
      expect(await inWindow(page, dialog)).toBe(true);
      const save = dialog.getByRole("button", { name: "Crear paciente" });
      // The form is taller than the window: its button starts out of sight.
      expect(await inWindow(page, save)).toBe(false);
      const before = (await pacientesNamed("Condori")).length;
      await reach(page, dialog, save);
      await dialog.waitFor({ state: "detached" });
      expect((await pacientesNamed("Condori")).length).toBe(before + 1);
    },
  );
});

describe("dialogs", () => {
  it.each([
    [961, 601],
    [962, 602],
    [1279, 799],
  ])("sit on whole pixels, centred, in a %i × %i window", async (width, height) => {
    const page = await suite.open("/pacientes");
    await page.setViewportSize({ width, height });
    await page.getByRole("button", { name: "Nuevo paciente" }).click();
    const dialog = page.getByRole("dialog", { name: "Nuevo paciente" });
    const { x, y, width: w, height: h } = await box(dialog);
    expect([x, y]).toEqual([Math.round(x), Math.round(y)]);
    // Centred to within a pixel each way; the box may be a fraction of a pixel high or wide.
    expect(Math.abs(x - (width - x - w))).toBeLessThan(2);
    expect(Math.abs(y - (height - y - h))).toBeLessThan(2);
  });
});
