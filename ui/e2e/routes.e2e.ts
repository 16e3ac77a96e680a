import { afterAll, afterEach, beforeAll, describe, expect, it } from "vitest";
import type { Page } from "playwright-core";
import { Browser, SAMPLE_PERFIL, TestHost, type OpenedPage } from "./support/test-host";

// A host with a stored doctor profile: the page opens the main screens.
let host: TestHost;
let browser: Browser;
let opened: OpenedPage | undefined;

beforeAll(async () => {
  host = await TestHost.start();
  await host.command("upsert_medico_perfil", { data: SAMPLE_PERFIL });
  browser = await Browser.launch();
});

afterAll(async () => {
  await browser?.close();
  await host?.stop();
});

afterEach(async () => {
  expect(opened?.errors).toEqual([]);
  await opened?.page.close();
  opened = undefined;
});

async function openMain(pathname: string): Promise<Page> {
  opened = await browser.open(host, pathname);
  await opened.page.getByText("Cargando…").waitFor({ state: "detached" });
  return opened.page;
}

async function highlighted(page: Page): Promise<string[]> {
  return page.getByRole("navigation").locator('a[aria-current="page"]').allInnerTexts();
}

describe("routes", () => {
  it("leads from / to /dashboard, replacing the history entry", async () => {
    const page = await openMain("/");
    await page.waitForURL(/\/dashboard$/);
    expect(await highlighted(page)).toEqual(["Dashboard"]);
    expect(await page.evaluate(() => history.length)).toBe(1);
    expect(await page.getByText("Dr. Quispe").isVisible()).toBe(true);
    expect(await page.getByText("v0.1.0").isVisible()).toBe(true);
  });

  it.each([
    ["/dashboard", "Dashboard"],
    ["/pacientes", "Pacientes"],
    ["/pacientes/7", "Pacientes"],
    ["/agenda", "Agenda"],
    ["/recetas", "Recetas"],
    ["/certificados", "Certificados"],
    ["/configuracion", "Configuración"],
    ["/AGENDA", "Agenda"],
  ])("keeps %s, highlighting %s, across a reload", async (pathname, label) => {
    const page = await openMain(pathname);
    expect(await highlighted(page)).toEqual([label]);
    await page.reload();
    await page.getByText("Cargando…").waitFor({ state: "detached" });
    expect(new URL(page.url()).pathname).toBe(pathname);
    expect(await highlighted(page)).toEqual([label]);
  });

  it("shows the sidebar and an empty content area below a patient's record", async () => {
    const page = await openMain("/pacientes/7/extra");
    expect(await highlighted(page)).toEqual(["Pacientes"]);
    expect(await page.locator("main").innerHTML()).toBe('<div class="page-fade h-full"></div>');
  });

  it("shows nothing at all for an unknown path", async () => {
    const page = await openMain("/foo");
    await page.waitForFunction(() => !document.body.innerText.includes("Cargando"));
    expect(await page.getByRole("navigation").count()).toBe(0);
    expect(await page.locator("#root").innerText()).toBe("");
  });

  it("follows a sidebar link without reloading the page", async () => {
    const page = await openMain("/dashboard");
    await page.evaluate(() => ((window as unknown as { marker: number }).marker = 1));
    await page.getByRole("link", { name: "Agenda" }).click();
    await page.waitForURL(/\/agenda$/);
    expect(await highlighted(page)).toEqual(["Agenda"]);
    expect(await page.evaluate(() => (window as unknown as { marker?: number }).marker)).toBe(1);
  });
});
