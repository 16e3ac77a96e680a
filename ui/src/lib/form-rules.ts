import { isHora, isIsoDate } from "@/lib/typed-dates";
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

const FECHA_INVALIDA = "Fecha inválida";

/** A date that may be empty; a date typed only in part, or that does not exist, is refused. */
export function optionalDate() {
  return z.string().check(z.refine((text) => text === "" || isIsoDate(text), FECHA_INVALIDA));
}

/**
 * A date that must be given. Without `emptyMessage` an empty date still stops the form, but
 * nothing is written under the field.
 */
export function requiredDate(emptyMessage = "") {
  return z.string().check(
    z.minLength(1, { error: () => emptyMessage }),
    z.refine((text) => text === "" || isIsoDate(text), FECHA_INVALIDA),
  );
}

/** A time of day that must be given in full. */
export function requiredTime() {
  return z.string().check(
    z.minLength(1, "Requerido"),
    z.refine((text) => text === "" || isHora(text), "Hora incompleta"),
  );
}
