export type ThemeId = "light" | "dark" | "mate" | "rosa";

export const DEFAULT_THEME: ThemeId = "light";

/** Local storage key of the chosen theme's record. */
export const THEME_STORAGE_KEY = "vurna-theme";

export interface ThemeOption {
  id: ThemeId;
  label: string;
  swatchBackground: string;
  swatchAccent: string;
}

/** The themes in the order the wizard and the settings page offer them. */
export const THEME_OPTIONS: readonly ThemeOption[] = [
  { id: "light", label: "Claro", swatchBackground: "#F8FAFB", swatchAccent: "#2A9D8F" },
  { id: "dark", label: "Oscuro", swatchBackground: "#0F1923", swatchAccent: "#4DBFB2" },
  { id: "mate", label: "Mate", swatchBackground: "#F4F1EE", swatchAccent: "#6B7A6E" },
  { id: "rosa", label: "Rosa", swatchBackground: "#FEF6F8", swatchAccent: "#D4607A" },
];
