import { mkdir } from "node:fs/promises";
import path from "node:path";
import { afterAll, afterEach, beforeAll, describe, expect, it } from "vitest";
import {
  ARTIFACTS_DIR,
  Browser,
  SAMPLE_PERFIL,
  TestHost,
  type OpenedPage,
} from "./support/test-host";

// Every theme on the main layout, with a screenshot of each for a person to look at.
let host: TestHost;
let browser: Browser;
let opened: OpenedPage | undefined;

beforeAll(async () => {
  host = await TestHost.start();
  await host.command("upsert_medico_perfil", {
    data: { ...SAMPLE_PERFIL, apellido: "Quispe Mamani de la Cruz Villarroel Fernández" },
  });
  browser = await Browser.launch();
  await mkdir(ARTIFACTS_DIR, { recursive: true });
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

describe("themes", () => {
  it.each([
    ["light", "#f8fafb", "#2a9d8f"],
    ["dark", "#0f1923", "#4dbfb2"],
    ["mate", "#f4f1ee", "#6b7a6e"],
    ["rosa", "#fef6f8", "#d4607a"],
  ])("%s colours the layout", async (theme, background, primary) => {
    opened = await browser.open(host, "/dashboard", {
      localStorage: { "vurna-theme": JSON.stringify({ state: { theme }, version: 0 }) },
    });
    const { page } = opened;
    await page.getByRole("navigation").waitFor();
    const colours = await page.evaluate(() => {
      const style = getComputedStyle(document.documentElement);
      return [style.getPropertyValue("--vurna-bg"), style.getPropertyValue("--vurna-primary")];
    });
    expect(colours.map((value) => value.trim().toLowerCase())).toEqual([background, primary]);
    expect(await page.locator("html").getAttribute("data-theme")).toBe(theme);
    // A long surname is cut with an ellipsis and the version stays visible below it.
    const footer = page.getByText(/^Dr\. Quispe/);
    expect(await footer.evaluate((node) => node.scrollWidth > node.clientWidth)).toBe(true);
    expect(await page.getByText("v0.1.0").isVisible()).toBe(true);
    await page.waitForTimeout(300); // let the page fade finish before the picture
    await page.screenshot({ path: path.join(ARTIFACTS_DIR, `layout-${theme}.png`) });
  });
});
