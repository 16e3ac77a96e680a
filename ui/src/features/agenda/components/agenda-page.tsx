// FIXME: placeholder until the screen is built.
export function AgendaPage() {
  return null;
}
