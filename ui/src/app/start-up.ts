import { DEFAULT_THEME, THEME_STORAGE_KEY } from "@/config/themes";

/** No context menu anywhere in the page, text fields included. */
export function blockContextMenu(target: Document): void {
  target.addEventListener("contextmenu", (event) => event.preventDefault());
}

/**
 * Puts the stored theme on the root element before the first render, read straight from the
 * record so the splash already has the right background. A record that is not JSON leaves the
 * markup's value; nothing is written back.
 */
export function applyStoredTheme(storage: Storage, root: HTMLElement): void {
  try {
    const record = JSON.parse(storage.getItem(THEME_STORAGE_KEY) ?? "null") as {
      state?: { theme?: unknown };
    } | null;
    root.dataset.theme = String(record?.state?.theme ?? DEFAULT_THEME);
  } catch {
    // A malformed record must never stop the page.
  }
}
