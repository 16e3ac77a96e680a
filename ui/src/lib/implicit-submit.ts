/**
 * Sends the form that holds `from` as Enter in one of its text fields does: through its first
 * submit button, and not at all while that button is disabled (the form is saving). The web
 * view's own checks and the form's submit handler run as for a click on that button.
 */
export function submitEnclosingForm(from: Element): void {
  const form = from.closest("form");
  if (form === null) return;
  const submitter = Array.from(form.elements).find(
    (element): element is HTMLButtonElement | HTMLInputElement =>
      (element instanceof HTMLButtonElement || element instanceof HTMLInputElement) &&
      element.type === "submit",
  );
  if (submitter === undefined) {
    form.requestSubmit();
  } else if (!submitter.disabled) {
    form.requestSubmit(submitter);
  }
}
