const TABBABLE =
  'a[href], button:not([disabled]), input:not([disabled]):not([type="hidden"]), select:not([disabled]), textarea:not([disabled]), [tabindex]:not([tabindex="-1"])';

/**
 * Moves the keyboard focus to the first control that Tab reaches after `from` and everything in
 * it, as when a picker is done and the person goes on to the next field.
 */
export function focusNextAfter(from: Element): void {
  const next = Array.from(from.ownerDocument.querySelectorAll<HTMLElement>(TABBABLE)).find(
    (element) =>
      !from.contains(element) &&
      from.compareDocumentPosition(element) & Node.DOCUMENT_POSITION_FOLLOWING &&
      element.tabIndex >= 0 &&
      (element.checkVisibility?.() ?? true),
  );
  next?.focus();
}
