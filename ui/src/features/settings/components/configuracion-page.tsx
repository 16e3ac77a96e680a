// FIXME: placeholder until the screen is built.
export function ConfiguracionPage() {
  return null;
}
