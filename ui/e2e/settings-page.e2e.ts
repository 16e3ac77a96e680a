import { execFile } from "node:child_process";
import { mkdtempSync } from "node:fs";
import { mkdir, rm } from "node:fs/promises";
import os from "node:os";
import path from "node:path";
import { promisify } from "node:util";
import { afterAll, describe, expect, it } from "vitest";
import type { Page } from "playwright-core";
import { focusLook, KIT_RING } from "./support/focus";
import { formEvents, recordFormEvents } from "./support/form-events";
import { createPaciente, localDate } from "./support/seed";
import { useSuite } from "./support/suite";
import { ARTIFACTS_DIR, SAMPLE_PERFIL } from "./support/test-host";

// A host whose save dialog answers a path in a temporary folder, with a stored profile that
// uses an image letterhead, which no form of the page shows.
const PERFIL = {
  ...SAMPLE_PERFIL,
  email: "ana@clinica.bo",
  membrete_tipo: "imagen",
  membrete_imagen_path: "/home/ana/membrete.png",
};
const folder = mkdtempSync(path.join(os.tmpdir(), "vurna-backup-"));
const savePath = path.join(folder, "copia.db");

const suite = useSuite(
  async (host) => {
    await host.command("upsert_medico_perfil", { data: PERFIL });
    await createPaciente(host, "Ana", "Mamani", "4455667");
  },
  { savePath },
);

afterAll(async () => {
  await rm(folder, { recursive: true, force: true });
});

async function openSettings(): Promise<Page> {
  const page = await suite.open("/configuracion");
  await page.getByRole("heading", { name: "Configuración" }).waitFor();
  return page;
}

async function save(page: Page) {
  await page.getByRole("button", { name: "Guardar cambios" }).click();
}

describe("settings page", () => {
  it("saves the profile, clearing texts to null and carrying the letterhead over", async () => {
    const page = await openSettings();
    expect(await page.getByLabel("Apellido *").inputValue()).toBe("Quispe");
    await page.getByLabel("Apellido *").fill("Quispe Mamani");
    await page.getByLabel("Especialidad").fill("");
    await page.getByLabel("Ciudad").fill("");
    await save(page);
    await page.getByText("Perfil actualizado", { exact: true }).waitFor();
    expect(await suite.host.command("get_medico_perfil")).toMatchObject({
      ...PERFIL,
      apellido: "Quispe Mamani",
      especialidad: null,
      ciudad: null,
    });
    // The rest of the page shows the new profile, and the form its stored values.
    await page.getByText("Dr. Quispe Mamani", { exact: true }).waitFor();
    await expect.poll(() => page.getByLabel("Especialidad").inputValue()).toBe("");
    expect(await page.getByLabel("Especialidad").getAttribute("placeholder")).toBe(
      "Médico General",
    );
    await mkdir(ARTIFACTS_DIR, { recursive: true });
    await page.screenshot({ path: path.join(ARTIFACTS_DIR, "settings.png"), fullPage: true });
  });

  it("lets the web view refuse an address without @, then applies the page's rule", async () => {
    const page = await openSettings();
    const email = page.getByLabel("Email");
    await email.fill("ana");
    await recordFormEvents(page);
    await save(page);
    expect(await email.evaluate((input: HTMLInputElement) => input.validationMessage)).not.toBe("");
    // The click stopped at the input: the form was never sent, so its own rules have not run.
    expect(await formEvents(page)).toEqual(["invalid Email"]);
    expect(await page.getByText("Email inválido").count()).toBe(0);

    await email.fill("a@b");
    await save(page);
    await page.getByText("Email inválido").waitFor();
    expect(await suite.host.command("get_medico_perfil")).toMatchObject({
      email: "ana@clinica.bo",
    });

    await email.fill("a@b.co");
    await page.getByText("Email inválido").waitFor({ state: "detached" });
    await save(page);
    await page.getByText("Perfil actualizado", { exact: true }).waitFor();
    expect(await suite.host.command("get_medico_perfil")).toMatchObject({ email: "a@b.co" });

    await email.fill("");
    await save(page);
    await expect.poll(() => suite.host.command("get_medico_perfil")).toMatchObject({ email: null });
  });

  it("applies a theme at once and keeps it across a reload", async () => {
    const page = await openSettings();
    await page.getByRole("button", { name: "Oscuro" }).click();
    expect(await page.locator("html").getAttribute("data-theme")).toBe("dark");
    await page.reload();
    await page.getByRole("heading", { name: "Configuración" }).waitFor();
    expect(await page.locator("html").getAttribute("data-theme")).toBe("dark");
    expect(await page.getByRole("button", { name: "Oscuro" }).getAttribute("aria-pressed")).toBe(
      "true",
    );
    await page.getByRole("button", { name: "Claro" }).click();
  });

  it("rings the sidebar links and the theme buttons under the keyboard, without the outline", async () => {
    const page = await openSettings();
    await page.keyboard.press("Tab");
    expect(await focusLook(page.getByRole("link", { name: "Dashboard" }))).toEqual(KIT_RING);
    await page.keyboard.press("Tab");
    expect(await focusLook(page.getByRole("link", { name: "Pacientes" }))).toEqual(KIT_RING);
    await page.getByRole("button", { name: "Claro" }).focus();
    await page.keyboard.press("Tab");
    expect(await focusLook(page.getByRole("button", { name: "Oscuro" }))).toEqual(KIT_RING);
    await page.screenshot({ path: path.join(ARTIFACTS_DIR, "settings-theme-focus.png") });
  });

  it("writes a backup with the records to the chosen path", async () => {
    const page = await openSettings();
    const dialogCall = page.waitForRequest((request) => request.url().includes("/ipc/plugin"));
    await page.getByRole("button", { name: "Exportar backup (.db)" }).click();
    expect((await dialogCall).postDataJSON()).toEqual({
      options: {
        defaultPath: `vurna_backup_${localDate(new Date())}.db`,
        filters: [{ name: "Base de datos", extensions: ["db"] }],
      },
    });
    await page.getByText("Backup creado", { exact: true }).waitFor();
    await page.getByText(savePath, { exact: true }).waitFor();
    const { stdout } = await promisify(execFile)("sqlite3", [
      savePath,
      "SELECT apellido, ci FROM pacientes; SELECT membrete_tipo FROM medico_perfil;",
    ]);
    expect(stdout).toBe("Mamani|4455667\nimagen\n");
  });
});
