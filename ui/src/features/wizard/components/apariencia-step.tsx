import { Button } from "@/components/ui/button/button";
import { THEME_OPTIONS } from "@/config/themes";
import { cn } from "@/lib/cn";
import { useThemeStore } from "@/stores/theme-store";

export interface AparienciaStepProps {
  saving: boolean;
  onBack: () => void;
  onSave: () => void;
}

/** Step 3: the colour theme, stored at once on each choice, and the final save. */
export function AparienciaStep({ saving, onBack, onSave }: AparienciaStepProps) {
  const theme = useThemeStore((state) => state.theme);
  const setTheme = useThemeStore((state) => state.setTheme);
  return (
    <>
      <p className="text-sm text-muted-foreground">
        Elige el tema visual. Podrás cambiarlo después.
      </p>
      <div className="grid grid-cols-2 gap-3">
        {THEME_OPTIONS.map((option) => (
          <button
            key={option.id}
            type="button"
            aria-pressed={theme === option.id}
            onClick={() => setTheme(option.id)}
            className={cn(
              "flex items-center gap-3 rounded-lg border-2 p-3 text-left transition-colors",
              theme === option.id
                ? "border-primary"
                : "border-border hover:border-muted-foreground",
            )}
          >
            <span className="flex h-10 w-10 shrink-0 overflow-hidden rounded-md border">
              <span className="h-full w-1/2" style={{ background: option.swatchBackground }} />
              <span className="h-full w-1/2" style={{ background: option.swatchAccent }} />
            </span>
            <span className="text-sm font-medium text-foreground">{option.label}</span>
          </button>
        ))}
      </div>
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
