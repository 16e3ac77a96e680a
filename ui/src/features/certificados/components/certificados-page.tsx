// FIXME: placeholder until the screen is built.
export function CertificadosPage() {
  return null;
}
