// FIXME: placeholder until the screen is built.
export function PacientesPage() {
  return null;
}
