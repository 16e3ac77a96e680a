import { ThemeChoices } from "@/components/theme-choices/theme-choices";
import { Button } from "@/components/ui/button/button";

export interface AparienciaStepProps {
  saving: boolean;
  onBack: () => void;
  onSave: () => void;
}

/** Step 3: the colour theme, stored at once on each choice, and the final save. */
export function AparienciaStep({ saving, onBack, onSave }: AparienciaStepProps) {
  return (
    <>
      <p className="text-sm text-muted-foreground">
        Elige el tema visual. Podrás cambiarlo después.
      </p>
      <ThemeChoices layout="row" />
      <div className="flex gap-2 pt-1">
        <Button type="button" variant="outline" className="flex-1" onClick={onBack}>
          ← Atrás
        </Button>
        <Button type="button" className="flex-1" disabled={saving} onClick={onSave}>
          {saving ? "Guardando…" : "Comenzar →"}
        </Button>
      </div>
    </>
  );
}
