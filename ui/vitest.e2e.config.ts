import { defineConfig } from "vitest/config";

// End-to-end specs: the built page served by the test host, driven in Debian's Chromium.
export default defineConfig({
  test: {
    environment: "node",
    include: ["e2e/**/*.e2e.ts"],
    testTimeout: 60_000,
    hookTimeout: 60_000,
    // A page on a busy two-core machine can take seconds to draw an answer; vitest's own
    // default gives expect.poll one second.
    expect: { poll: { timeout: 30_000 } },
    // Each file starts its own host and browser; two at a time keep a shared machine responsive.
    maxWorkers: 2,
  },
});
