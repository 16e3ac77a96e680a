import type { Locator, Page } from "playwright-core";

// The date and time fields as a person meets them: a group named by its caption, typed part after
// part from the first one (dd mm aaaa, hh mm).

export function campo(scope: Page | Locator, label: string): Locator {
  return scope.getByRole("group", { name: label, exact: true });
}

/** Clicks the field's first part and types the keys there, one key press each. */
export async function teclear(scope: Page | Locator, label: string, keys: string): Promise<void> {
  const field = campo(scope, label);
  await field.getByRole("spinbutton").first().click();
  await field.page().keyboard.type(keys);
}

/** Types a "YYYY-MM-DD" date as the doctor does: its digits in day, month, year order. */
export function teclearFecha(scope: Page | Locator, label: string, iso: string): Promise<void> {
  const [year, month, day] = iso.split("-");
  return teclear(scope, label, `${day}${month}${year}`);
}

/** What the field shows, e.g. "05/04/2026", "dd/mm/aaaa" or "09:00". */
export async function mostrado(scope: Page | Locator, label: string): Promise<string> {
  // Blanks and the marks that keep a time left to right are not what a person reads.
  return (await campo(scope, label).innerText()).replace(/[\s\u2066-\u2069]+/g, "");
}
