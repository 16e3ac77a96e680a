import { describe, expect, it } from "vitest";
import { useSuite } from "./support/suite";
import { waitForStart } from "./support/test-host";
import { readTrace, traceThemeAndFirstRender } from "./support/theme-trace";

// A host whose database has no doctor profile: the page must end on the first-run screen.
const suite = useSuite();

async function openTraced(record?: string) {
  const page = await suite.open("/", {
    localStorage: record === undefined ? undefined : { "vurna-theme": record },
    beforeLoad: traceThemeAndFirstRender,
  });
  await waitForStart(page);
  return page;
}

const LIGHT_BACKGROUND = "rgb(248, 250, 251)";
const DARK_BACKGROUND = "rgb(15, 25, 35)";

describe("start-up", () => {
  it("shows the splash, then the first-run screen when no profile is stored", async () => {
    const page = await openTraced();
    const [firstRender] = (await readTrace(page)).filter((entry) => entry.kind === "render");
    expect(firstRender).toEqual({
      kind: "render",
      text: "VURNA\nCargando…",
      background: LIGHT_BACKGROUND,
    });
    expect(await page.getByRole("navigation").count()).toBe(0);
    expect(await page.getByRole("region", { name: /F8/ }).count()).toBe(1);
    expect(new URL(page.url()).pathname).toBe("/");
  });

  it.each([
    ["no record", undefined, ["light"], "light"],
    ["a dark record", '{"state":{"theme":"dark"},"version":0}', ["dark"], "dark"],
    // The start-up read ignores the version; the store does not, so AppRoot puts light back.
    ["a dark record of version 1", '{"state":{"theme":"dark"},"version":1}', ["dark"], "light"],
    ["a record that is not JSON", "{oops", [], "light"],
  ])("with %s", async (_case, record, beforeRender, finalTheme) => {
    const page = await openTraced(record);
    const trace = await readTrace(page);
    const renderAt = trace.findIndex((entry) => entry.kind === "render");
    expect(trace.slice(0, renderAt)).toEqual(
      beforeRender.map((value) => ({ kind: "theme", value })),
    );
    expect(trace[renderAt]).toMatchObject({
      background: beforeRender[0] === "dark" ? DARK_BACKGROUND : LIGHT_BACKGROUND,
    });
    expect(await page.locator("html").getAttribute("data-theme")).toBe(finalTheme);
    // Reading never writes the record back.
    expect(await page.evaluate(() => localStorage.getItem("vurna-theme"))).toBe(record ?? null);
  });

  it("opens no context menu on a right click", async () => {
    const page = await openTraced();
    const prevented = await page.evaluate(() => {
      const event = new MouseEvent("contextmenu", { bubbles: true, cancelable: true });
      document.body.dispatchEvent(event);
      return event.defaultPrevented;
    });
    expect(prevented).toBe(true);
  });
});
