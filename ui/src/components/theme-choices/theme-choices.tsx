import { THEME_OPTIONS } from "@/config/themes";
import { cn } from "@/lib/cn";
import { FOCUS_RING } from "@/lib/focus-ring";
import { useThemeStore } from "@/stores/theme-store";

export interface ThemeChoicesProps {
  /** "row": swatch square beside the label, two columns (wizard); "column": swatch above, four. */
  layout: "row" | "column";
}

/** One button per theme; a click applies and keeps the theme at once. */
export function ThemeChoices({ layout }: ThemeChoicesProps) {
  const theme = useThemeStore((state) => state.theme);
  const setTheme = useThemeStore((state) => state.setTheme);
  const row = layout === "row";
  return (
    <div className={cn("grid gap-3", row ? "grid-cols-2" : "grid-cols-4")}>
      {THEME_OPTIONS.map((option) => (
        <button
          key={option.id}
          type="button"
          aria-pressed={theme === option.id}
          onClick={() => setTheme(option.id)}
          className={cn(
            "rounded-lg border-2 transition-colors",
            FOCUS_RING,
            row ? "flex items-center gap-3 p-3 text-left" : "space-y-2 p-2",
            theme === option.id ? "border-primary" : "border-border hover:border-muted-foreground",
          )}
        >
          <span
            className={cn("flex h-10 overflow-hidden rounded-md border", row && "w-10 shrink-0")}
          >
            <span className="h-full w-1/2" style={{ background: option.swatchBackground }} />
            <span className="h-full w-1/2" style={{ background: option.swatchAccent }} />
          </span>
          <span className="block text-sm font-medium text-foreground">{option.label}</span>
        </button>
      ))}
    </div>
  );
}
