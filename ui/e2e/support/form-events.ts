import type { Page } from "playwright-core";

interface FormEventLog {
  __formEvents: string[];
}

/**
 * Records from now on, in the loaded page, the browser's steps in sending a form: "invalid <name>"
 * for each field whose own check stops it, "submit" when it is sent. The browser takes them at
 * once, in the key press or click that sends the form, so right after that press or click the log
 * tells whether the form was sent; a page's rules run only once it is.
 */
export async function recordFormEvents(page: Page): Promise<void> {
  await page.evaluate(() => {
    const log: string[] = [];
    (window as unknown as FormEventLog).__formEvents = log;
    document.addEventListener(
      "invalid",
      (event) => {
        const field = event.target as HTMLInputElement;
        log.push(`invalid ${field.labels?.[0]?.textContent?.trim() ?? field.name}`);
      },
      true,
    );
    document.addEventListener("submit", () => log.push("submit"), true);
  });
}

/** The form events recorded so far. */
export function formEvents(page: Page): Promise<string[]> {
  return page.evaluate(() => (window as unknown as FormEventLog).__formEvents);
}
