import type { Locator } from "playwright-core";

export interface FocusLook {
  /** The element has the keyboard focus and shows it as keyboard focus. */
  focused: boolean;
  /** The browser's own outline is drawn (the kit leaves a transparent one, for forced colours). */
  outline: boolean;
  /** The kit's ring, a box shadow, is drawn. */
  ring: boolean;
}

/** How the element shows the keyboard focus once its transitions have run. */
export function focusLook(target: Locator): Promise<FocusLook> {
  return target.evaluate(async (element) => {
    await Promise.all(element.getAnimations().map((animation) => animation.finished));
    const style = getComputedStyle(element);
    return {
      focused: element === document.activeElement && element.matches(":focus-visible"),
      outline:
        style.outlineStyle !== "none" &&
        style.outlineColor !== "transparent" &&
        !/rgba\(.*,\s*0\)$/.test(style.outlineColor),
      ring: style.boxShadow !== "none",
    };
  });
}

/** What the kit's ring looks like on a focused control. */
export const KIT_RING: FocusLook = { focused: true, outline: false, ring: true };
