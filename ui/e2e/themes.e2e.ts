import { mkdir } from "node:fs/promises";
import path from "node:path";
import { beforeAll, describe, expect, it } from "vitest";
import { animationsFinished } from "./support/animations";
import { useSuite } from "./support/suite";
import { ARTIFACTS_DIR, SAMPLE_PERFIL } from "./support/test-host";

// Every theme on the main layout, with a screenshot of each for a person to look at.
const suite = useSuite(async (host) => {
  await host.command("upsert_medico_perfil", {
    data: { ...SAMPLE_PERFIL, apellido: "Quispe Mamani de la Cruz Villarroel Fernández" },
  });
});

beforeAll(async () => {
  await mkdir(ARTIFACTS_DIR, { recursive: true });
});

describe("themes", () => {
  it.each([
    ["light", "#f8fafb", "#2a9d8f", "light"],
    ["dark", "#0f1923", "#4dbfb2", "dark"],
    ["mate", "#f4f1ee", "#6b7a6e", "light"],
    ["rosa", "#fef6f8", "#d4607a", "light"],
  ])("%s colours the layout", async (theme, background, primary, scheme) => {
    const page = await suite.open("/dashboard", {
      localStorage: { "vurna-theme": JSON.stringify({ state: { theme }, version: 0 }) },
    });
    await page.getByRole("navigation").waitFor();
    const colours = await page.evaluate(() => {
      const style = getComputedStyle(document.documentElement);
      return [style.getPropertyValue("--vurna-bg"), style.getPropertyValue("--vurna-primary")];
    });
    expect(colours.map((value) => value.trim().toLowerCase())).toEqual([background, primary]);
    // Without its scheme a dark theme gets the engine's light lists, scroll bars and pickers.
    expect(await page.evaluate(() => getComputedStyle(document.documentElement).colorScheme)).toBe(
      scheme,
    );
    expect(await page.locator("html").getAttribute("data-theme")).toBe(theme);
    // A long surname is cut with an ellipsis and the version stays visible below it.
    const footer = page.getByText(/^Dr\. Quispe/);
    expect(await footer.evaluate((node) => node.scrollWidth > node.clientWidth)).toBe(true);
    expect(await page.getByText("v0.1.0").isVisible()).toBe(true);
    await animationsFinished(page);
    await page.screenshot({ path: path.join(ARTIFACTS_DIR, `layout-${theme}.png`) });
  });
});
