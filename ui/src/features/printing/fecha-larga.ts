import { MONTH_NAMES } from "@/lib/calendar-names";

/** "2026-04-05" as "5 de abril de 2026", the date line of the printed documents. */
export function formatFechaLarga(fecha: string): string {
  const [year, month, day] = fecha.split("-");
  return `${Number(day)} de ${MONTH_NAMES[Number(month) - 1]} de ${year}`;
}
