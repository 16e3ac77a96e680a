/** Hours and minutes of an appointment time: "2026-04-05T09:30:00" gives "09:30". */
export function citaHora(fechaHora: string): string {
  return fechaHora.slice(11, 16);
}
