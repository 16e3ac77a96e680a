import path from "node:path";
import optimizeLocales from "@react-aria/optimize-locales-plugin";
import react from "@vitejs/plugin-react";
import { defineConfig } from "vite";

// The shell serves the page from a table keyed by these exact paths, and index.html names them,
// so the bundle and the style sheet keep fixed names instead of content hashes.
const SCRIPT_FILE = "assets/index-CDLrDdHZ.js";
const STYLE_FILE = "assets/index-BmAs3vGH.css";

export default defineConfig({
  // The date and time fields speak Spanish only: the other languages' texts of their library
  // stay out of the bundle.
  plugins: [react(), optimizeLocales.vite({ locales: ["es"] })],
  resolve: {
    alias: { "@": path.resolve(import.meta.dirname, "src") },
  },
  build: {
    outDir: "dist",
    emptyOutDir: true,
    cssCodeSplit: false,
    // The page is one script bundle by design (the document names it); its decoded size is
    // watched by the benchmarks, not by this notice.
    chunkSizeWarningLimit: 1024,
    rolldownOptions: {
      output: {
        entryFileNames: SCRIPT_FILE,
        chunkFileNames: "assets/[name]-[hash].js",
        assetFileNames: (asset) =>
          asset.names.some((name) => name.endsWith(".css"))
            ? STYLE_FILE
            : "assets/[name]-[hash][extname]",
      },
    },
  },
});
