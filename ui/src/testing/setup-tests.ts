import "@testing-library/jest-dom/vitest";
import { cleanup, configure } from "@testing-library/react";
import { afterEach } from "vitest";

// The suites share a busy machine: give findBy and waitFor more than their default second.
configure({ asyncUtilTimeout: 10_000 });

// Unit tests run without the native side: screens that load on display get calls that never
// answer and stay in their loading state. The end-to-end specs run against the real one.
window.__VURNA__ = { invoke: () => new Promise(() => {}) };

afterEach(() => {
  cleanup();
  localStorage.clear();
  document.documentElement.dataset.theme = "light";
});

// jsdom lays nothing out, so no size ever changes; the dialogs still observe theirs.
globalThis.ResizeObserver ??= class {
  observe() {}
  unobserve() {}
  disconnect() {}
};
