import type { Page } from "playwright-core";
import { describe, expect, it } from "vitest";
import { useSuite } from "./support/suite";
import { SAMPLE_PERFIL, waitForStart } from "./support/test-host";

// A host with a stored doctor profile: the page opens the main screens.
const suite = useSuite(async (host) => {
  await host.command("upsert_medico_perfil", { data: SAMPLE_PERFIL });
});

async function openMain(pathname: string): Promise<Page> {
  const page = await suite.open(pathname);
  await waitForStart(page);
  return page;
}

async function highlighted(page: Page): Promise<string[]> {
  return page.getByRole("navigation").locator('a[aria-current="page"]').allInnerTexts();
}

describe("routes", () => {
  it("leads from / to /dashboard, replacing the history entry", async () => {
    const page = await openMain("/");
    await page.waitForURL(/\/dashboard$/);
    // The address changes before the new route is drawn.
    await expect.poll(() => highlighted(page)).toEqual(["Dashboard"]);
    expect(await page.getByText("Dr. Quispe", { exact: true }).isVisible()).toBe(true);
    expect(await page.getByText("v0.1.0").isVisible()).toBe(true);
    // The redirect replaced "/": going back leaves the page altogether.
    await page.goBack();
    expect(page.url()).toBe("about:blank");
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
    await waitForStart(page);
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
    expect(await page.getByRole("navigation").count()).toBe(0);
    expect(await page.locator("#root").innerText()).toBe("");
  });

  it("follows a sidebar link without reloading the page", async () => {
    const page = await openMain("/dashboard");
    await page.evaluate(() => ((window as unknown as { marker: number }).marker = 1));
    await page.getByRole("link", { name: "Agenda" }).click();
    await page.waitForURL(/\/agenda$/);
    // The address changes before the new route is drawn.
    await page
      .getByRole("navigation")
      .locator('a[aria-current="page"]', { hasText: "Agenda" })
      .waitFor();
    expect(await highlighted(page)).toEqual(["Agenda"]);
    expect(await page.evaluate(() => (window as unknown as { marker?: number }).marker)).toBe(1);
  });
});
