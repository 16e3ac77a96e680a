import { describe, expect, it } from "vitest";
import { applyStoredTheme, blockContextMenu } from "@/app/start-up";
import { THEME_STORAGE_KEY } from "@/config/themes";

describe("applyStoredTheme", () => {
  it.each([
    ["no record", null, "light"],
    ["a dark record", '{"state":{"theme":"dark"},"version":0}', "dark"],
    // The direct read ignores the version; the store corrects it once AppRoot renders.
    ["a dark record of version 1", '{"state":{"theme":"dark"},"version":1}', "dark"],
    ["a record without a theme", '{"state":{"theme":null},"version":0}', "light"],
    ["a JSON null", "null", "light"],
    // Malformed: the markup's value stays untouched.
    ["a malformed record", "{oops", "markup"],
  ])("with %s sets %s", (_case, record, expected) => {
    const storage = window.localStorage;
    if (record !== null) {
      storage.setItem(THEME_STORAGE_KEY, record);
    }
    const root = document.createElement("html");
    root.dataset.theme = "markup";
    applyStoredTheme(storage, root);
    expect(root.dataset.theme).toBe(expected);
    expect(storage.getItem(THEME_STORAGE_KEY)).toBe(record);
  });
});

describe("blockContextMenu", () => {
  it("cancels the context menu on a text field", () => {
    const doc = document.implementation.createHTMLDocument();
    const input = doc.createElement("input");
    doc.body.append(input);
    blockContextMenu(doc);
    const event = new MouseEvent("contextmenu", { bubbles: true, cancelable: true });
    input.dispatchEvent(event);
    expect(event.defaultPrevented).toBe(true);
  });
});
