import { mkdir } from "node:fs/promises";
import path from "node:path";
import { beforeAll, describe, expect, it } from "vitest";
import type { Page } from "playwright-core";
import { useSuite } from "./support/suite";
import { ARTIFACTS_DIR } from "./support/test-host";

// A host with no doctor profile: the page shows the first-run wizard until it is saved. The
// cases run in order and share the browser's storage, as one doctor's first start would.
const suite = useSuite();

beforeAll(async () => {
  await mkdir(ARTIFACTS_DIR, { recursive: true });
});

async function openWizard(): Promise<Page> {
  const page = await suite.open("/");
  await page.getByRole("heading", { name: "Datos del médico" }).waitFor();
  return page;
}

function focusedId(page: Page): Promise<string | undefined> {
  return page.evaluate(() => document.activeElement?.id);
}

async function fillStepOne(page: Page) {
  await page.getByLabel("Apellido *").fill("Quispe");
  await page.getByLabel("Nombre *").fill("Ana");
  await page.getByLabel("Matrícula Ministerio de Salud *").fill("12345-MS");
  await page.getByLabel("Teléfono").fill("71234567");
  await page.getByLabel("Ciudad").fill("");
}

describe("first-run wizard", () => {
  it("refuses an empty step one, focusing the surname, and clears a message on typing", async () => {
    const page = await openWizard();
    expect(await page.getByLabel("Ciudad").inputValue()).toBe("Bolivia");
    await page.getByRole("button", { name: "Continuar →" }).click();
    await page.getByText("Requerido").first().waitFor();
    expect(await page.getByText("Requerido", { exact: true }).count()).toBe(3);
    expect(await focusedId(page)).toBe("wizard-apellido");
    await page.keyboard.type("Q");
    await page.waitForFunction(() => document.body.innerText.split("Requerido").length - 1 === 2);
    expect(await page.getByRole("heading", { name: "Datos del médico" }).isVisible()).toBe(true);
    expect(await suite.host.command("get_medico_perfil")).toBeNull();
  });

  it("keeps every value going back and forth, and previews the letterhead", async () => {
    const page = await openWizard();
    await fillStepOne(page);
    await page.screenshot({ path: path.join(ARTIFACTS_DIR, "wizard-datos.png") });
    await page.getByLabel("Matrícula Ministerio de Salud *").press("Enter");
    await page.getByRole("heading", { name: "Membrete del consultorio" }).waitFor();
    // No specialty: no line for it; the phone with its prefix; city and address left out.
    expect(await page.getByTestId("membrete-preview").locator("p").allInnerTexts()).toEqual([
      "Dr. Ana Quispe",
      "Mat. MS: 12345-MS",
      "Tel.: 71234567",
    ]);
    await page.getByRole("button", { name: "Continuar →" }).click();
    await page.getByRole("heading", { name: "Apariencia" }).waitFor();
    await page.getByRole("button", { name: "← Atrás" }).click();
    await page.getByRole("button", { name: "← Atrás" }).click();
    await page.getByRole("heading", { name: "Datos del médico" }).waitFor();
    const values = await Promise.all(
      ["Apellido *", "Nombre *", "Matrícula Ministerio de Salud *", "Teléfono", "Ciudad"].map(
        (label) => page.getByLabel(label).inputValue(),
      ),
    );
    expect(values).toEqual(["Quispe", "Ana", "12345-MS", "71234567", ""]);
  });

  it("stores the chosen theme at once, so it survives a reload without a profile", async () => {
    const page = await openWizard();
    await fillStepOne(page);
    await page.getByRole("button", { name: "Continuar →" }).click();
    await page.getByRole("button", { name: "Continuar →" }).click();
    await page.getByRole("button", { name: "Oscuro" }).click();
    expect(await page.locator("html").getAttribute("data-theme")).toBe("dark");
    expect(await page.evaluate(() => localStorage.getItem("vurna-theme"))).toBe(
      '{"state":{"theme":"dark"},"version":0}',
    );
    await page.reload();
    await page.getByRole("heading", { name: "Datos del médico" }).waitFor();
    expect(await page.locator("html").getAttribute("data-theme")).toBe("dark");
    // Nothing but the theme was kept.
    expect(await page.getByLabel("Apellido *").inputValue()).toBe("");
    expect(await suite.host.command("get_medico_perfil")).toBeNull();
  });

  it("saves once, stores Bolivia for a cleared city and opens the dashboard", async () => {
    const page = await openWizard();
    await fillStepOne(page);
    await page.getByRole("button", { name: "Continuar →" }).click();
    await page.getByRole("button", { name: "Continuar →" }).click();
    expect(await page.getByRole("button", { name: "Oscuro" }).getAttribute("aria-pressed")).toBe(
      "true",
    );
    const saves: string[] = [];
    page.on("request", (request) => {
      if (request.url().endsWith("/ipc/upsert_medico_perfil")) saves.push(request.url());
    });
    await page.screenshot({ path: path.join(ARTIFACTS_DIR, "wizard-apariencia.png") });
    await page.getByRole("button", { name: "Comenzar →" }).dblclick();
    await page.waitForURL(/\/dashboard$/);
    await page.getByRole("heading", { name: "Buenos días, Dr. Quispe" }).waitFor();
    expect(saves).toHaveLength(1);
    await page.getByRole("navigation").waitFor();
    await page.getByText("Dr. Quispe", { exact: true }).waitFor();
    expect(await suite.host.command("get_medico_perfil")).toMatchObject({
      id: 1,
      nombre: "Ana",
      apellido: "Quispe",
      especialidad: null,
      matricula_ministerio_salud: "12345-MS",
      telefono: "71234567",
      email: null,
      direccion_consultorio: null,
      ciudad: "Bolivia",
      membrete_tipo: "texto",
      membrete_imagen_path: null,
    });
  });
});
