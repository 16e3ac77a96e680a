import { defineConfig, mergeConfig } from "vitest/config";
import viteConfig from "./vite.config.ts";

export default mergeConfig(
  viteConfig,
  defineConfig({
    test: {
      environment: "jsdom",
      include: ["src/**/*.test.{ts,tsx}"],
      setupFiles: ["src/testing/setup-tests.ts"],
      restoreMocks: true,
      // Typing through user-event is slow on a machine busy with builds (the agenda's booking test
      // took 22 s beside two other test runs, and over 30 s beside three); this is a hang guard.
      testTimeout: 120_000,
    },
  }),
);
