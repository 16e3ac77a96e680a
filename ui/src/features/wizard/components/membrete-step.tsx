import { Button } from "@/components/ui/button/button";
import type { WizardValues } from "@/features/wizard/wizard-form";

export interface MembreteStepProps {
  values: WizardValues;
  onBack: () => void;
  onNext: () => void;
}

/** Step 2: how the text letterhead will read with the data typed so far. */
export function MembreteStep({ values, onBack, onNext }: MembreteStepProps) {
  return (
    <>
      <p className="text-sm text-muted-foreground">
        El membrete se generará automáticamente con tus datos en recetas y certificados. Podrás
        personalizarlo desde Configuración.
      </p>
      <div className="rounded-lg border bg-muted/40 p-4" data-testid="membrete-preview">
        <p className="font-wordmark font-bold text-foreground">
          Dr. {values.nombre} {values.apellido}
        </p>
        {values.especialidad !== "" && (
          <p className="text-sm text-muted-foreground">{values.especialidad}</p>
        )}
        <p className="text-sm text-muted-foreground">
          Mat. MS: {values.matricula_ministerio_salud}
        </p>
        {values.telefono !== "" && (
          <p className="text-sm text-muted-foreground">Tel.: {values.telefono}</p>
        )}
      </div>
      <div className="flex gap-2">
        <Button type="button" variant="outline" className="flex-1" onClick={onBack}>
          ← Atrás
        </Button>
        <Button type="button" className="flex-1" onClick={onNext}>
          Continuar →
        </Button>
      </div>
    </>
  );
}
