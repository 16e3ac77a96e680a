import { MONTH_NAMES, WEEKDAY_NAMES } from "@/lib/calendar-names";
import type { Cita } from "@/lib/records";

/** The local date as "Domingo, 5 de abril de 2026". */
export function formatDateLine(now: Date): string {
  return (
    `${WEEKDAY_NAMES[now.getDay()]}, ${now.getDate()} de ${MONTH_NAMES[now.getMonth()]} ` +
    `de ${now.getFullYear()}`
  );
}

/** The same greeting at any hour, with the surname once a profile is stored. */
export function greeting(apellido: string | undefined): string {
  return apellido === undefined ? "Buenos días" : `Buenos días, Dr. ${apellido}`;
}

/** The first letter of the surname in upper case, "?" without one. */
export function pacienteInicial(apellido: string | null): string {
  return apellido ? apellido.charAt(0).toUpperCase() : "?";
}

export function countPendientes(citas: readonly Cita[]): number {
  return citas.filter((cita) => cita.estado === "programada").length;
}
