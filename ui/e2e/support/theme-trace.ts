import type { Page } from "playwright-core";

export type TraceEntry =
  { kind: "theme"; value: string | null } | { kind: "render"; text: string; background: string };

/**
 * Records, from before the page's first script, every write of `data-theme` on the root element
 * and the first time anything is rendered into #root (with its text and the background of the
 * html element at that moment).
 */
export async function traceThemeAndFirstRender(page: Page): Promise<void> {
  await page.addInitScript(() => {
    const trace: unknown[] = [];
    (window as unknown as { vurnaTrace: unknown[] }).vurnaTrace = trace;
    let rendered = false;
    new MutationObserver((records) => {
      for (const record of records) {
        const target = record.target as Element;
        if (record.type === "attributes" && target === document.documentElement) {
          trace.push({ kind: "theme", value: target.getAttribute("data-theme") });
        } else if (!rendered && target.id === "root" && record.addedNodes.length > 0) {
          rendered = true;
          trace.push({
            kind: "render",
            text: (target as HTMLElement).innerText,
            background: getComputedStyle(document.documentElement).backgroundColor,
          });
        }
      }
    }).observe(document, {
      subtree: true,
      childList: true,
      attributes: true,
      attributeFilter: ["data-theme"],
    });
  });
}

export function readTrace(page: Page): Promise<TraceEntry[]> {
  return page.evaluate(() => (window as unknown as { vurnaTrace: TraceEntry[] }).vurnaTrace);
}
