import { describe, expect, it } from "vitest";
import { cn } from "@/lib/cn";

describe("cn", () => {
  it.each([
    // A caller's size and padding replace the kit's, a padding on all sides also its axes.
    ["h-9 rounded-md px-3 gap-2", "h-7 w-7 p-0", "rounded-md gap-2 h-7 w-7 p-0"],
    ["h-10 px-4 py-2 justify-center", "w-9 px-0", "h-10 py-2 justify-center w-9 px-0"],
    ["gap-2 justify-center", "w-full justify-start gap-1.5", "w-full justify-start gap-1.5"],
    ["flex min-h-[80px] w-full", "min-h-0", "flex w-full min-h-0"],
    ["skeleton h-4 w-full rounded-lg", "h-8 w-8 rounded-full", "skeleton h-8 w-8 rounded-full"],
    [
      "grid w-full max-w-lg p-6",
      "max-h-[90vh] max-w-2xl",
      "grid w-full p-6 max-h-[90vh] max-w-2xl",
    ],
    // A text size also sets the line height; a weight and a family are different utilities.
    ["text-sm font-medium leading-none", "text-xs", "font-medium text-xs"],
    ["text-sm font-medium leading-none", "text-sm font-semibold", "text-sm font-semibold"],
    [
      "px-2.5 py-0.5 text-xs font-semibold",
      "px-1.5 py-0 text-[10px] font-mono",
      "font-semibold px-1.5 py-0 text-[10px] font-mono",
    ],
    // Colours are not sizes, a single side refines an axis, and variants keep classes apart.
    ["rounded px-1.5 text-xs", "text-[#15803D]", "rounded px-1.5 text-xs text-[#15803D]"],
    ["text-sm", "text-muted-foreground text-left", "text-sm text-muted-foreground text-left"],
    ["px-3 py-2", "pl-9", "px-3 py-2 pl-9"],
    [
      "[&_svg]:size-4 hover:bg-accent p-2",
      "!size-3.5 hover:p-4",
      "[&_svg]:size-4 hover:bg-accent p-2 !size-3.5 hover:p-4",
    ],
    [
      "data-[state=active]:text-foreground",
      "data-[state=active]:text-primary",
      "data-[state=active]:text-primary",
    ],
  ])("%s + %s", (kit, caller, expected) => {
    expect(cn(kit, caller)).toBe(expected);
  });

  it("leaves out what is not a class, as clsx does", () => {
    expect(cn("flex", false && "hidden", undefined, { "text-primary": true, border: false })).toBe(
      "flex text-primary",
    );
  });
});
