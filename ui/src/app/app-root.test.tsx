import { act, render, screen } from "@testing-library/react";
import { afterEach, describe, expect, it } from "vitest";
import { AppRoot } from "@/app/app-root";
import { getMedicoPerfil } from "@/lib/commands/get-medico-perfil";
import { usePerfilStore } from "@/stores/perfil-store";
import { useThemeStore } from "@/stores/theme-store";
import { installRecordingBridge, removeBridge } from "@/testing/recording-bridge";

afterEach(() => {
  removeBridge();
  usePerfilStore.getState().setPerfil(null);
  useThemeStore.getState().setTheme("light");
});

describe("AppRoot", () => {
  it("keeps the splash when the profile load fails, without asking again", async () => {
    const calls = installRecordingBridge(() => Promise.reject("database is locked"));
    render(<AppRoot profile={getMedicoPerfil()} />);
    expect(screen.getByText("Cargando…")).toBeInTheDocument();
    await act(async () => {
      useThemeStore.getState().setTheme("mate");
    });
    expect(screen.getByText("Cargando…")).toBeInTheDocument();
    expect(calls).toEqual([["get_medico_perfil", {}]]);
  });

  it("recolours the whole page as soon as the theme changes", async () => {
    installRecordingBridge(() => new Promise(() => {}));
    render(<AppRoot profile={getMedicoPerfil()} />);
    expect(document.documentElement.dataset.theme).toBe("light");
    await act(async () => {
      useThemeStore.getState().setTheme("rosa");
    });
    expect(document.documentElement.dataset.theme).toBe("rosa");
  });
});
