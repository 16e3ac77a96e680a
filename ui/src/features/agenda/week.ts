import { MONTH_NAMES } from "@/lib/calendar-names";
import { todayLocalIso } from "@/lib/dates";
import type { Cita } from "@/lib/records";

/** The hour rows of the grid; appointments outside them count in the day but sit in no cell. */
export const HOURS: readonly number[] = Array.from({ length: 13 }, (_, index) => 7 + index);

/** Weekday labels, Monday first. */
export const WEEKDAY_LABELS = ["Lun", "Mar", "Mié", "Jue", "Vie", "Sáb", "Dom"] as const;

/** Whole local calendar days later (or earlier), so every day stays a local midnight. */
export function addDays(date: Date, days: number): Date {
  const next = new Date(date);
  next.setDate(next.getDate() + days);
  return next;
}

/** Local midnight of the Monday of the moment's week; a Sunday ends the week that began before. */
export function weekStart(moment: Date): Date {
  const daysSinceMonday = (moment.getDay() + 6) % 7;
  const monday = addDays(moment, -daysSinceMonday);
  monday.setHours(0, 0, 0, 0);
  return monday;
}

/** The seven days of the week that starts on `monday`. */
export function weekDays(monday: Date): Date[] {
  return WEEKDAY_LABELS.map((_, index) => addDays(monday, index));
}

/** The bounds of `get_citas` for a week: from its Monday up to, not including, the next one. */
export function weekRange(monday: Date): { fechaInicio: string; fechaFin: string } {
  return {
    fechaInicio: `${todayLocalIso(monday)}T00:00:00`,
    fechaFin: `${todayLocalIso(addDays(monday, 7))}T00:00:00`,
  };
}

function capitalizeWords(text: string): string {
  return text.replace(
    /(^|\s)(\S)/g,
    (_, space: string, letter: string) => space + letter.toUpperCase(),
  );
}

/** "Abril 2026", or "Diciembre – Enero 2026" across two months, with the Sunday's year. */
export function weekTitle(monday: Date): string {
  const sunday = addDays(monday, 6);
  const first = MONTH_NAMES[monday.getMonth()];
  const last = MONTH_NAMES[sunday.getMonth()];
  const months = first === last ? first : `${first} – ${last}`;
  return capitalizeWords(`${months} ${sunday.getFullYear()}`);
}

/** The day's appointments, in the order of the list. */
export function citasDelDia(citas: readonly Cita[], fecha: string): Cita[] {
  return citas.filter((cita) => cita.fecha_hora.slice(0, 10) === fecha);
}

/** The hour row an appointment belongs in: the hour of its `fecha_hora`. */
export function citaHour(cita: Cita): number {
  return Number(cita.fecha_hora.slice(11, 13));
}
