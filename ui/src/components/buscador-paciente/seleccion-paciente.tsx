import { BuscadorPaciente } from "@/components/buscador-paciente/buscador-paciente";
import { Label } from "@/components/ui/label/label";
import type { Paciente } from "@/lib/records";

export interface SeleccionPacienteProps {
  /** The text field's id. */
  id: string;
  onSelect: (paciente: Paciente) => void;
  /** The patient rule's message, when it fails. */
  error: string | undefined;
}

/** The card headed "Paciente" of the document pages: the picker and its message line. */
export function SeleccionPaciente({ id, onSelect, error }: SeleccionPacienteProps) {
  return (
    <div className="space-y-2 rounded-xl border bg-card p-4">
      <Label htmlFor={id} className="text-sm font-semibold">
        Paciente
      </Label>
      <BuscadorPaciente id={id} onSelect={onSelect} />
      {error && <p className="text-xs text-destructive">{error}</p>}
    </div>
  );
}
