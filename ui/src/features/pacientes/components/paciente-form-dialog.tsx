import { Dialog, DialogContent, DialogHeader, DialogTitle } from "@/components/ui/dialog/dialog";
import type { NuevoPaciente, Paciente } from "@/lib/records";
import { PacienteForm } from "@/features/pacientes/components/paciente-form";

export interface PacienteFormDialogProps {
  title: string;
  open: boolean;
  onOpenChange: (open: boolean) => void;
  /** The patient to edit; none to register a new one. */
  paciente?: Paciente;
  onSubmit: (record: NuevoPaciente) => Promise<void>;
  saving: boolean;
}

/** The patient form in its dialog; the form is built afresh each time the dialog opens. */
export function PacienteFormDialog({
  title,
  open,
  onOpenChange,
  paciente,
  onSubmit,
  saving,
}: PacienteFormDialogProps) {
  return (
    <Dialog open={open} onOpenChange={onOpenChange}>
      <DialogContent className="max-h-[90vh] max-w-2xl overflow-y-auto">
        <DialogHeader>
          <DialogTitle>{title}</DialogTitle>
        </DialogHeader>
        <PacienteForm
          paciente={paciente}
          onSubmit={onSubmit}
          onCancel={() => onOpenChange(false)}
          loading={saving}
        />
      </DialogContent>
    </Dialog>
  );
}
