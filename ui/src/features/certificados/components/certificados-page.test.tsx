import { render, screen } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { afterEach, describe, expect, it } from "vitest";
import { ToastHost } from "@/components/ui/toast/toast-host";
import { CertificadosPage } from "@/features/certificados/components/certificados-page";
import { recordBridge } from "@/testing/record-bridge";

function mostrar() {
  const calls = recordBridge(() => []);
  render(
    <>
      <CertificadosPage />
      <ToastHost />
    </>,
  );
  return { user: userEvent.setup({ delay: null }), calls };
}

describe("CertificadosPage", () => {
  afterEach(() => {
    Reflect.deleteProperty(window, "__VURNA__");
  });

  it("asks for a patient before filling a template and leaves the text alone", async () => {
    const { user } = mostrar();
    const texto = screen.getByLabelText("El médico que suscribe Certifica:");
    await user.type(texto, "mi texto");
    await user.click(screen.getByRole("button", { name: "Reposo médico" }));
    expect(await screen.findByText("Selecciona un paciente primero")).toBeInTheDocument();
    expect(texto).toHaveValue("mi texto");
  });

  it("refuses to save without a patient and sends nothing", async () => {
    const { user, calls } = mostrar();
    expect(screen.getByLabelText("Lugar")).toHaveValue("Bolivia");
    await user.type(screen.getByLabelText("El médico que suscribe Certifica:"), "0123456789");
    await user.click(screen.getByRole("button", { name: "Guardar e imprimir" }));
    expect(await screen.findByText("Selecciona un paciente")).toBeInTheDocument();
    expect(calls).toEqual([]);
  });
});
