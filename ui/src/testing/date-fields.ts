import { within } from "@testing-library/react";
import type { UserEvent } from "@testing-library/user-event";

// The date and time fields as a person meets them: a group named by its caption, one part after
// another (day, month, year; hour, minute).

export function campoFechaHora(label: string, container: HTMLElement = document.body): HTMLElement {
  return within(container).getByRole("group", { name: label });
}

/** What the field shows, e.g. "05/04/2026", "dd/mm/aaaa" or "09:00". */
export function textoDelCampo(label: string, container?: HTMLElement): string {
  return campoFechaHora(label, container).textContent ?? "";
}

/** Clicks the field's first part and types the keys there. */
export async function teclearEnCampo(
  user: UserEvent,
  label: string,
  keys: string,
  container?: HTMLElement,
): Promise<void> {
  await user.click(within(campoFechaHora(label, container)).getAllByRole("spinbutton")[0]);
  await user.keyboard(keys);
}

/** Empties every part with Backspace, from the last one back. */
export async function vaciarCampo(
  user: UserEvent,
  label: string,
  container?: HTMLElement,
): Promise<void> {
  const partes = within(campoFechaHora(label, container)).getAllByRole("spinbutton");
  await user.click(partes[partes.length - 1]);
  await user.keyboard("{Backspace}".repeat(12));
}
