import { afterEach, describe, expect, it, vi } from "vitest";
import { THEME_STORAGE_KEY } from "@/config/themes";

// The store reads its record once, when its module is evaluated, so each case loads a fresh copy.
async function loadThemeStore() {
  vi.resetModules();
  const { useThemeStore } = await import("@/stores/theme-store");
  return useThemeStore;
}

describe("ThemeStore", () => {
  afterEach(() => {
    vi.restoreAllMocks();
  });

  it.each([
    ["no record", null, "light"],
    ["a dark record", '{"state":{"theme":"dark"},"version":0}', "dark"],
    ["a record whose state has no theme", '{"state":{},"version":0}', "light"],
    // Not JSON: swallowed, light stays.
    ["a malformed record", "{not json", "light"],
  ])("starts from %s", async (_case, record, expected) => {
    if (record !== null) {
      localStorage.setItem(THEME_STORAGE_KEY, record);
    }
    const consoleError = vi.spyOn(console, "error").mockImplementation(() => {});
    const store = await loadThemeStore();
    expect(store.getState().theme).toBe(expected);
    expect(consoleError).not.toHaveBeenCalled();
  });

  it("ignores a record of another version with a console error and leaves it in storage", async () => {
    const record = '{"state":{"theme":"dark"},"version":1}';
    localStorage.setItem(THEME_STORAGE_KEY, record);
    const consoleError = vi.spyOn(console, "error").mockImplementation(() => {});
    const store = await loadThemeStore();
    expect(store.getState().theme).toBe("light");
    expect(consoleError).toHaveBeenCalledTimes(1);
    expect(localStorage.getItem(THEME_STORAGE_KEY)).toBe(record);
  });

  it("writes the exact record when a theme is chosen", async () => {
    localStorage.setItem(THEME_STORAGE_KEY, "{not json");
    const store = await loadThemeStore();
    store.getState().setTheme("rosa");
    expect(store.getState().theme).toBe("rosa");
    expect(localStorage.getItem(THEME_STORAGE_KEY)).toBe('{"state":{"theme":"rosa"},"version":0}');
  });
});
