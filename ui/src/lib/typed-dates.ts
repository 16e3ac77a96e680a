import { CalendarDate, Time } from "@internationalized/date";

// The date and time fields show dd/mm/aaaa and HH:MM; the forms hold "YYYY-MM-DD" and "HH:MM".
// What the doctor typed that is no date or time yet stays in the form as shown ("31/02/2026",
// "15:––"), so the form's rule refuses it instead of saving a value that was not meant.

const ISO_DATE = /^(\d{4})-(\d{2})-(\d{2})$/;
const HORA = /^(\d{2}):(\d{2})$/;

function pad2(value: number): string {
  return String(value).padStart(2, "0");
}

function daysInMonth(year: number, month: number): number {
  return new Date(Date.UTC(year, month, 0)).getUTCDate();
}

/** A real calendar date "YYYY-MM-DD" with a four-digit year (not 0026, not 31 February). */
export function isIsoDate(text: string): boolean {
  const match = ISO_DATE.exec(text);
  if (match === null) return false;
  const [year, month, day] = match.slice(1).map(Number);
  return year >= 1000 && month >= 1 && month <= 12 && day >= 1 && day <= daysInMonth(year, month);
}

/** A time of day "HH:MM" on the 24-hour clock. */
export function isHora(text: string): boolean {
  const match = HORA.exec(text);
  return match !== null && Number(match[1]) <= 23 && Number(match[2]) <= 59;
}

export function isoToCalendarDate(text: string): CalendarDate | null {
  if (!isIsoDate(text)) return null;
  const [year, month, day] = text.split("-").map(Number);
  return new CalendarDate(year, month, day);
}

export function calendarDateToIso(date: { year: number; month: number; day: number }): string {
  return `${String(date.year).padStart(4, "0")}-${pad2(date.month)}-${pad2(date.day)}`;
}

export function horaToTime(text: string): Time | null {
  if (!isHora(text)) return null;
  const [hour, minute] = text.split(":").map(Number);
  return new Time(hour, minute);
}

export function timeToHora(time: { hour: number; minute: number }): string {
  return `${pad2(time.hour)}:${pad2(time.minute)}`;
}

/** One part of a field as drawn: a number part (day, hour…) or the literal between parts. */
export interface ShownSegment {
  type: string;
  text: string;
  value?: number | null;
  isPlaceholder: boolean;
  isEditable: boolean;
}

export type FieldKind = "fecha" | "hora";

/** Whether a field's text is a value of its kind rather than something typed only in part. */
export function isFieldValue(text: string, kind: FieldKind): boolean {
  return kind === "fecha" ? isIsoDate(text) : isHora(text);
}

/**
 * What the field's parts say: "" when every part is empty; the date or time when every part is
 * filled and they make one; otherwise the text as shown, which no rule takes for a value.
 */
export function typedText(segments: ShownSegment[], kind: FieldKind): string {
  const parts = segments.filter((segment) => segment.isEditable);
  if (parts.every((segment) => segment.isPlaceholder)) return "";
  if (parts.every((segment) => !segment.isPlaceholder)) {
    const value = (type: string) => parts.find((segment) => segment.type === type)?.value ?? NaN;
    const text =
      kind === "fecha"
        ? `${String(value("year")).padStart(4, "0")}-${pad2(value("month"))}-${pad2(value("day"))}`
        : `${pad2(value("hour"))}:${pad2(value("minute"))}`;
    if (isFieldValue(text, kind)) return text;
  }
  return segments.map((segment) => segment.text).join("");
}
