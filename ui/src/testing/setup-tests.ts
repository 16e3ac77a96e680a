import "@testing-library/jest-dom/vitest";
import { cleanup } from "@testing-library/react";
import { afterEach } from "vitest";

// Unit tests run without the native side: screens that load on display get calls that never
// answer and stay in their loading state. The end-to-end specs run against the real one.
window.__VURNA__ = { invoke: () => new Promise(() => {}) };

afterEach(() => {
  cleanup();
  localStorage.clear();
  document.documentElement.dataset.theme = "light";
});
