export interface PacienteDetailPageProps {
  /** The patient's id from the route. */
  id: number;
}

// FIXME: placeholder until the screen is built.
export function PacienteDetailPage(_props: PacienteDetailPageProps) {
  return null;
}
