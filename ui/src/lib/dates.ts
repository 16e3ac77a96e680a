// Calendar dates travel as "YYYY-MM-DD" text; the screens take them apart as text so that no time
// zone can move a date by a day.

const EMPTY = "—";

function pad2(value: number): string {
  return String(value).padStart(2, "0");
}

function isoDate(year: number, month: number, day: number): string {
  return `${String(year).padStart(4, "0")}-${pad2(month)}-${pad2(day)}`;
}

/** Today's date in the local calendar as "YYYY-MM-DD" (the agenda and the ages use it). */
export function todayLocalIso(now: Date = new Date()): string {
  return isoDate(now.getFullYear(), now.getMonth() + 1, now.getDate());
}

/** Today's date in UTC as "YYYY-MM-DD" (the default date of the forms and of the backup name). */
export function todayUtcIso(now: Date = new Date()): string {
  return isoDate(now.getUTCFullYear(), now.getUTCMonth() + 1, now.getUTCDate());
}

/** "2026-04-05" as "05/04/2026"; an empty or absent value as "—". */
export function formatFecha(fecha: string | null | undefined): string {
  if (!fecha) return EMPTY;
  const [year, month, day] = fecha.split("-");
  return `${day}/${month}/${year}`;
}

/**
 * Whole years from the birth date to today's local date: one less while this year's birthday is
 * still ahead, so someone born on 29 February turns a year older on 1 March in common years.
 * No birth date, no age.
 */
export function calcularEdad(
  fechaNacimiento: string | null | undefined,
  now: Date = new Date(),
): number | null {
  if (!fechaNacimiento) return null;
  const [year, month, day] = fechaNacimiento.split("-").map(Number);
  if (!Number.isInteger(year) || !Number.isInteger(month) || !Number.isInteger(day)) return null;
  const todayMonth = now.getMonth() + 1;
  const todayDay = now.getDate();
  const birthdayAhead = todayMonth < month || (todayMonth === month && todayDay < day);
  return now.getFullYear() - year - (birthdayAhead ? 1 : 0);
}

/** The age as the screens show it: "{n} años", or "—" without a birth date. */
export function formatEdad(fechaNacimiento: string | null | undefined, now?: Date): string {
  const edad = calcularEdad(fechaNacimiento, now);
  return edad === null ? EMPTY : `${edad} años`;
}
