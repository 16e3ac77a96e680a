import { describe, expect, it } from "vitest";
import type { Locator } from "playwright-core";
import type { Cita } from "../src/lib/records";
import { teclearFecha } from "./support/date-fields";
import { usePacientesSuite } from "./support/pacientes-suite";
import { createCita, localDate } from "./support/seed";

// A compound surname, as common as it is long, in the appointment dialog, on the record page and
// on an agenda chip: nothing widens past its box, and the whole name stays within reach.
const suite = usePacientesSuite();
const LARGA = {
  nombre: "María Cristina",
  apellido: "Fernández de Córdova Gutiérrez Sánchez-Bustamante",
};
const NOMBRE = `${LARGA.apellido}, ${LARGA.nombre}`;
const SMALLEST = { width: 960, height: 600 };
const DIALOG_WIDTH = 448;
const today = localDate(new Date());

type Box = { x: number; y: number; width: number; height: number };

async function box(target: Locator): Promise<Box> {
  const found = await target.boundingBox();
  if (found === null) throw new Error("not drawn");
  return found;
}

function within(inner: Box, outer: Box): boolean {
  return (
    inner.x >= outer.x - 0.5 &&
    inner.y >= outer.y - 0.5 &&
    inner.x + inner.width <= outer.x + outer.width + 0.5 &&
    inner.y + inner.height <= outer.y + outer.height + 0.5
  );
}

/** The dialog keeps its width, scrolls not sideways, and shows each button whole. */
async function expectDialogHolds(dialog: Locator, buttons: string[]): Promise<void> {
  const sideways = await dialog.evaluate((node) => node.scrollWidth - node.clientWidth);
  expect(sideways).toBeLessThanOrEqual(0);
  const frame = await box(dialog);
  expect(frame.width).toBeCloseTo(DIALOG_WIDTH, 0);
  for (const name of buttons) {
    const button = dialog.getByRole("button", { name, exact: true });
    await button.scrollIntoViewIfNeeded();
    expect(within(await box(button), await box(dialog)), name).toBe(true);
    // The button's middle is the button itself, not something drawn over it.
    expect(
      await button.evaluate((node) => {
        const r = node.getBoundingClientRect();
        return node.contains(document.elementFromPoint(r.x + r.width / 2, r.y + r.height / 2));
      }),
      name,
    ).toBe(true);
  }
}

/** The long name's row in the list box: cut with "…" inside the list, whole in its tooltip. */
async function expectRowCut(dialog: Locator): Promise<void> {
  const row = dialog.getByRole("option", { name: NOMBRE });
  expect(await row.getAttribute("title")).toBe(NOMBRE);
  const list = await box(dialog.getByRole("listbox"));
  expect(within(await box(row), list)).toBe(true);
  const look = await row.evaluate((node) => ({
    cut: node.scrollWidth > node.clientWidth,
    ellipsis: getComputedStyle(node).textOverflow,
  }));
  expect(look).toEqual({ cut: true, ellipsis: "ellipsis" });
}

async function storedPacientes(): Promise<number[]> {
  const citas = await suite.host.command<Cita[]>("get_citas", {
    fechaInicio: "2000-01-01T00:00:00",
    fechaFin: "2100-01-01T00:00:00",
  });
  return citas.map((cita) => cita.paciente_id);
}

const SIZES = [
  ["the default window", null],
  ["the smallest window", SMALLEST],
] as const;

describe("a long patient name", () => {
  it.each(SIZES)(
    "fits the new appointment's dialog in %s, before and after a refused save",
    async (_, size) => {
      const id = await suite.seed(LARGA);
      const { page } = await suite.open("/agenda");
      if (size !== null) await page.setViewportSize(size);
      await page.getByRole("button", { name: "Nueva cita" }).click();
      const dialog = page.getByRole("dialog", { name: "Nueva cita" });
      await dialog.getByPlaceholder("Buscar paciente…").pressSequentially("fer");
      await dialog.getByRole("option", { name: NOMBRE }).waitFor();
      await expectRowCut(dialog);
      await expectDialogHolds(dialog, ["Cancelar", "Crear cita"]);

      // Sent with no patient and no date: the messages show, the dialog still holds.
      await dialog.getByRole("button", { name: "Crear cita" }).click();
      await dialog.getByText("Selecciona un paciente").waitFor();
      await expectDialogHolds(dialog, ["Cancelar", "Crear cita"]);

      // Chosen, the name is written whole on the line under the list, wrapped within the dialog.
      await dialog.getByRole("option", { name: NOMBRE }).click();
      const line = dialog.getByText(/^Seleccionado:/);
      expect(await line.innerText()).toBe(`Seleccionado: ${NOMBRE}`);
      expect(within(await box(line), await box(dialog))).toBe(true);
      await expectDialogHolds(dialog, ["Cancelar", "Crear cita"]);
      await teclearFecha(dialog, "Fecha *", today);
      await dialog.getByRole("button", { name: "Crear cita" }).click();
      await dialog.waitFor({ state: "detached" });
      expect(await storedPacientes()).toEqual([id]);
    },
  );

  it.each(SIZES)(
    "fits the dialog opened by Editar on her chip in %s, the pencil whole",
    async (_, size) => {
      const id = await suite.seed(LARGA);
      await createCita(suite.host, id, `${today}T10:00:00`, { motivo: "Control" });
      const { page } = await suite.open("/agenda");
      if (size !== null) await page.setViewportSize(size);
      const chip = page.getByRole("group", { name: `${NOMBRE} · Control` });
      await chip.hover();
      const editar = chip.getByRole("button", { name: "Editar" });
      await editar.waitFor();
      // Each of the chip's actions is drawn whole inside the chip and inside its cell.
      const cell = chip.locator("xpath=ancestor::td");
      for (const name of ["Completar", "Cancelar", "Editar"]) {
        const action = await box(chip.getByRole("button", { name }));
        expect(within(action, await box(chip)), name).toBe(true);
        expect(within(action, await box(cell)), name).toBe(true);
      }
      // Nothing else in the cell (its plus sign) is drawn over the pencil, through the chip's
      // ground, and every corner of the icon is the pencil's own.
      expect(
        await editar.evaluate((node) => {
          const chipNode = node.closest('[role="group"]');
          const icon = node.querySelector("svg");
          if (chipNode === null || icon === null) return "not drawn";
          const r = icon.getBoundingClientRect();
          const over = Array.from(chipNode.closest("td")?.querySelectorAll("*") ?? [])
            .filter((e) => !chipNode.contains(e) && !e.contains(chipNode) && e.checkVisibility())
            .map((e) => e.getBoundingClientRect())
            .some(
              (o) => o.left < r.right && o.right > r.left && o.top < r.bottom && o.bottom > r.top,
            );
          if (over) return "covered";
          const corners = [
            [r.left + 0.5, r.top + 0.5],
            [r.right - 0.5, r.top + 0.5],
            [r.left + 0.5, r.bottom - 0.5],
            [r.right - 0.5, r.bottom - 0.5],
          ];
          return corners.every(([x, y]) => node.contains(document.elementFromPoint(x, y)))
            ? "whole"
            : "cut";
        }),
      ).toBe("whole");

      await editar.click();
      const dialog = page.getByRole("dialog", { name: "Editar cita" });
      await dialog.getByRole("option", { name: NOMBRE }).waitFor();
      await expectRowCut(dialog);
      await expectDialogHolds(dialog, ["Cancelar", "Guardar cambios"]);
      await dialog.getByRole("button", { name: "Guardar cambios" }).click();
      await dialog.waitFor({ state: "detached" });
      expect(await storedPacientes()).toEqual([id]);
    },
  );

  it("is the record page's whole title, wrapped beside Editar in the smallest window", async () => {
    const id = await suite.seed(LARGA);
    const { page } = await suite.open(`/pacientes/${id}`);
    await page.setViewportSize(SMALLEST);
    const title = page.getByRole("heading", { level: 1 });
    expect(await title.innerText()).toBe(NOMBRE);
    const look = await title.evaluate((node) => ({
      cut: node.scrollWidth > node.clientWidth,
      lines: Math.round(
        node.getBoundingClientRect().height / parseFloat(getComputedStyle(node).lineHeight),
      ),
    }));
    expect(look.cut).toBe(false);
    expect(look.lines).toBeGreaterThan(1);
    const titleBox = await box(title);
    const editar = await box(page.getByRole("button", { name: "Editar", exact: true }));
    expect(titleBox.x + titleBox.width).toBeLessThanOrEqual(editar.x);
    expect(editar.x + editar.width).toBeLessThanOrEqual(SMALLEST.width);
  });
});
