// FIXME: placeholder until the screen is built.
export function RecetasPage() {
  return null;
}
