import { THEME_OPTIONS } from "@/config/themes";
import { cn } from "@/lib/cn";
import { useThemeStore } from "@/stores/theme-store";

/** One button per theme; a click applies and keeps the theme at once. */
export function ThemeButtons() {
  const theme = useThemeStore((state) => state.theme);
  const setTheme = useThemeStore((state) => state.setTheme);
  return (
    <div className="grid grid-cols-4 gap-3">
      {THEME_OPTIONS.map((option) => (
        <button
          key={option.id}
          type="button"
          aria-pressed={theme === option.id}
          onClick={() => setTheme(option.id)}
          className={cn(
            "space-y-2 rounded-lg border-2 p-2 transition-colors",
            theme === option.id ? "border-primary" : "border-border hover:border-muted-foreground",
          )}
        >
          <span className="flex h-10 overflow-hidden rounded-md border">
            <span className="h-full w-1/2" style={{ background: option.swatchBackground }} />
            <span className="h-full w-1/2" style={{ background: option.swatchAccent }} />
          </span>
          <span className="block text-sm font-medium text-foreground">{option.label}</span>
        </button>
      ))}
    </div>
  );
}
