import { describe, expect, it, vi } from "vitest";
import { toastReducer, type ToastItem } from "@/components/ui/toast/toast-queue";

function item(id: string): ToastItem {
  return { id, title: id, open: true, onOpenChange: vi.fn() };
}

describe("toastReducer", () => {
  it.each([
    [
      "adds to the front and keeps one",
      { toasts: [item("1")] },
      { type: "ADD_TOAST", toast: item("2") } as const,
      [["2", true]],
    ],
    [
      "closes only the named one",
      { toasts: [item("1"), item("2")] },
      { type: "DISMISS_TOAST", toastId: "2" } as const,
      [
        ["1", true],
        ["2", false],
      ],
    ],
    [
      "closes every one without an id",
      { toasts: [item("1"), item("2")] },
      { type: "DISMISS_TOAST" } as const,
      [
        ["1", false],
        ["2", false],
      ],
    ],
    [
      "removes the named one",
      { toasts: [item("1"), item("2")] },
      { type: "REMOVE_TOAST", toastId: "1" } as const,
      [["2", true]],
    ],
    [
      "empties the list without an id",
      { toasts: [item("1"), item("2")] },
      { type: "REMOVE_TOAST" } as const,
      [],
    ],
  ])("%s", (_case, state, action, expected) => {
    const next = toastReducer(state, action);
    expect(next.toasts.map((entry) => [entry.id, entry.open])).toEqual(expected);
  });
});
