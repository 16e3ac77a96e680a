import type { Config } from "tailwindcss";

// Theme colours are HSL components in custom properties, so every utility can add an opacity.
function themeColour(name: string): string {
  return `hsl(var(--${name}) / <alpha-value>)`;
}

export default {
  // Tests and their helpers are not part of the page: classes named only there are left out.
  content: [
    "./index.html",
    "./src/**/*.{ts,tsx}",
    "!./src/**/*.test.{ts,tsx}",
    "!./src/testing/**",
  ],
  theme: {
    extend: {
      colors: {
        border: themeColour("border"),
        input: themeColour("input"),
        ring: themeColour("ring"),
        background: themeColour("background"),
        foreground: themeColour("foreground"),
        primary: {
          DEFAULT: themeColour("primary"),
          foreground: themeColour("primary-foreground"),
        },
        secondary: {
          DEFAULT: themeColour("secondary"),
          foreground: themeColour("secondary-foreground"),
        },
        destructive: {
          DEFAULT: themeColour("destructive"),
          foreground: themeColour("destructive-foreground"),
        },
        muted: {
          DEFAULT: themeColour("muted"),
          foreground: themeColour("muted-foreground"),
        },
        accent: {
          DEFAULT: themeColour("accent"),
          foreground: themeColour("accent-foreground"),
        },
        popover: {
          DEFAULT: themeColour("popover"),
          foreground: themeColour("popover-foreground"),
        },
        card: {
          DEFAULT: themeColour("card"),
          foreground: themeColour("card-foreground"),
        },
        vurna: {
          primary: "var(--vurna-primary)",
          "primary-lt": "var(--vurna-primary-lt)",
          text: "var(--vurna-text)",
          bg: "var(--vurna-bg)",
          warning: "var(--vurna-warning)",
          success: "var(--vurna-success)",
          danger: "var(--vurna-danger)",
          border: "var(--vurna-border)",
        },
      },
      // Preflight gives every element and pseudo-element this border colour.
      borderColor: { DEFAULT: "hsl(var(--border))" },
      borderRadius: {
        lg: "var(--radius)",
        md: "calc(var(--radius) - 2px)",
        sm: "calc(var(--radius) - 4px)",
      },
      fontFamily: {
        sans: ["system-ui", "-apple-system", "sans-serif"],
        wordmark: ["Georgia", "serif"],
      },
    },
  },
  plugins: [],
} satisfies Config;
