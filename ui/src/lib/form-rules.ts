import { z } from "@/lib/zod";

// Rules shared by the page's forms. Texts are kept as typed: a blank counts as a character.

/** A required text: at least one character. */
export function requiredText() {
  return z.string().check(z.minLength(1, "Requerido"));
}

// Letters, digits and _ ' + - . before the @, not starting with a dot, no two dots in a row, the
// last one not a dot or an apostrophe; then dotted labels and a final label of two or more letters.
const EMAIL_PATTERN =
  /^(?!\.)(?!.*\.\.)[A-Za-z0-9_'+\-.]*[A-Za-z0-9_+-]@(?:[A-Za-z0-9][A-Za-z0-9-]*\.)+[A-Za-z]{2,}$/;

/** An e-mail text that may be empty. The web view's own check of an e-mail input runs first. */
export function optionalEmail() {
  return z
    .string()
    .check(z.refine((text) => text === "" || EMAIL_PATTERN.test(text), "Email inválido"));
}
