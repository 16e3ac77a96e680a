import { fireEvent, render, screen, waitFor } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { afterEach, beforeEach, describe, expect, it } from "vitest";
import { ToastHost } from "@/components/ui/toast/toast-host";
import { dismiss } from "@/components/ui/toast/toast-queue";
import { ConfiguracionPage } from "@/features/settings/components/configuracion-page";
import { usePerfilStore } from "@/stores/perfil-store";
import { installBridge } from "@/testing/fake-bridge";
import { removeBridge } from "@/testing/recording-bridge";
import { makePerfil } from "@/testing/record-fixtures";

const STORED = makePerfil();

function renderPage() {
  render(
    <>
      <ConfiguracionPage />
      <ToastHost />
    </>,
  );
}

describe("ConfiguracionPage failures", () => {
  beforeEach(() => {
    usePerfilStore.setState({ perfil: STORED });
  });

  afterEach(() => {
    removeBridge();
    dismiss();
    usePerfilStore.setState({ perfil: null });
  });

  it("keeps what was typed and the stored profile when the save fails", async () => {
    const calls = installBridge({
      upsert_medico_perfil: () => {
        throw "error returned from database: (code: 5) database is locked";
      },
    });
    const user = userEvent.setup({ delay: null });
    renderPage();
    fireEvent.change(screen.getByLabelText("Apellido *"), { target: { value: "Mamani" } });
    await user.click(screen.getByRole("button", { name: "Guardar cambios" }));
    expect(await screen.findByText("Error al guardar")).toBeInTheDocument();
    expect(
      screen.getByText("error returned from database: (code: 5) database is locked"),
    ).toBeInTheDocument();
    expect(screen.getByLabelText("Apellido *")).toHaveValue("Mamani");
    expect(screen.getByRole("button", { name: "Guardar cambios" })).toBeEnabled();
    expect(usePerfilStore.getState().perfil).toBe(STORED);
    expect(calls.map(([command]) => command)).toEqual(["upsert_medico_perfil"]);
  });

  it("ties each message to its field and sends nothing", async () => {
    const calls = installBridge({});
    const user = userEvent.setup({ delay: null });
    renderPage();
    await user.clear(screen.getByRole("textbox", { name: "Apellido *" }));
    await user.type(screen.getByRole("textbox", { name: "Email" }), "ana@clinica");
    await user.click(screen.getByRole("button", { name: "Guardar cambios" }));
    const apellido = await screen.findByRole("textbox", { name: "Apellido *" });
    await waitFor(() => expect(apellido).toHaveAccessibleDescription("Requerido"));
    expect(apellido).toBeInvalid();
    const email = screen.getByRole("textbox", { name: "Email" });
    expect(email).toBeInvalid();
    expect(email).toHaveAccessibleDescription("Email inválido");
    expect(screen.getByRole("textbox", { name: "Nombre *" })).not.toBeInvalid();
    expect(calls).toEqual([]);
  });

  it("shows the copy's error text and enables the button again", async () => {
    installBridge({
      "plugin:dialog|save": () => "/solo-lectura/copia.db",
      backup_db: () => {
        throw "Permission denied (os error 13)";
      },
    });
    const user = userEvent.setup({ delay: null });
    renderPage();
    await user.click(screen.getByRole("button", { name: "Exportar backup (.db)" }));
    expect(await screen.findByText("Error en backup")).toBeInTheDocument();
    expect(screen.getByText("Permission denied (os error 13)")).toBeInTheDocument();
    expect(screen.getByRole("button", { name: "Exportar backup (.db)" })).toBeEnabled();
  });
});
