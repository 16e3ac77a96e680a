import { render, screen } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { ToastHost } from "@/components/ui/toast/toast-host";
import { RecetasPage } from "@/features/recetas/components/recetas-page";
import { teclearEnCampo } from "@/testing/date-fields";
import { pacienteDePrueba } from "@/testing/fixtures";
import { recordBridge, recordPrints } from "@/testing/record-bridge";

const PACIENTES = Array.from({ length: 10 }, (_, index) =>
  pacienteDePrueba({
    id: index + 1,
    apellido: `Apaza${index + 1}`,
    ci: index === 0 ? "4455667" : null,
  }),
);

function mostrar() {
  const calls = recordBridge((command) => (command === "get_pacientes" ? PACIENTES : 31));
  render(
    <>
      <RecetasPage />
      <ToastHost />
    </>,
  );
  return { user: userEvent.setup({ delay: null }), calls };
}

const nombres = () => screen.getAllByLabelText("Nombre del medicamento *");

describe("RecetasPage", () => {
  let impresos: string[];

  beforeEach(() => {
    impresos = recordPrints();
  });

  afterEach(() => {
    Reflect.deleteProperty(window, "__VURNA__");
  });

  it("refuses to save without a patient", async () => {
    const { user, calls } = mostrar();
    await user.type(nombres()[0], "Paracetamol");
    await user.click(screen.getByRole("button", { name: "Guardar e imprimir" }));
    expect(await screen.findByText("Selecciona un paciente")).toBeInTheDocument();
    expect(calls).toEqual([]);
  });

  it("asks for each drug's name", async () => {
    const { user } = mostrar();
    await user.click(screen.getByRole("button", { name: "Guardar e imprimir" }));
    expect(await screen.findByText("Requerido")).toBeInTheDocument();
    await user.type(nombres()[0], " ");
    // The form checks the typed name again on its own time.
    await vi.waitFor(() => expect(screen.queryByText("Requerido")).not.toBeInTheDocument());
  });

  it("adds entries with the focus in the new name, removes them and renumbers", async () => {
    const { user } = mostrar();
    expect(screen.queryByRole("button", { name: /Quitar medicamento/ })).not.toBeInTheDocument();
    await user.click(screen.getByRole("button", { name: "Agregar" }));
    expect(nombres()[1]).toHaveFocus();
    await user.keyboard("Segundo");
    await user.click(screen.getByRole("button", { name: "Agregar" }));
    await user.keyboard("Tercero");
    await user.click(screen.getByRole("button", { name: "Quitar medicamento 2" }));
    expect(nombres().map((input) => (input as HTMLInputElement).value)).toEqual(["", "Tercero"]);
    expect(screen.getByText("Medicamento 2")).toBeInTheDocument();
    expect(screen.queryByText("Medicamento 3")).not.toBeInTheDocument();
  });

  it("offers the first 8 patients found and keeps the chosen one", async () => {
    const { user, calls } = mostrar();
    await user.type(screen.getByLabelText("Paciente"), "Ap");
    // No delay: one search per change.
    expect(calls).toEqual([
      ["get_pacientes", { search: "A" }],
      ["get_pacientes", { search: "Ap" }],
    ]);
    const sugerencias = await screen.findAllByRole("option", { name: /^Apaza/ });
    expect(sugerencias.map((opcion) => opcion.textContent)).toEqual([
      "Apaza1, EvaCI: 4455667",
      ...[2, 3, 4, 5, 6, 7, 8].map((n) => `Apaza${n}, Eva`),
    ]);
    await user.click(sugerencias[0]);
    expect(screen.getByLabelText("Paciente")).toHaveValue("Apaza1, Eva");
    expect(screen.queryByRole("option", { name: /^Apaza/ })).not.toBeInTheDocument();
    expect(screen.getByText(/^Seleccionado:/)).toHaveTextContent(
      "Seleccionado: Apaza1, Eva — CI: 4455667",
    );
  });

  it("saves without a consultation, prints and starts afresh", async () => {
    const { user, calls } = mostrar();
    await user.type(screen.getByLabelText("Paciente"), "A");
    await user.click(await screen.findByRole("option", { name: /Apaza2, Eva/ }));
    await teclearEnCampo(user, "Fecha", "02032026");
    await user.type(nombres()[0], "Ibuprofeno");
    calls.length = 0;
    await user.click(screen.getByRole("button", { name: "Guardar e imprimir" }));

    expect(await screen.findByText("Receta guardada")).toBeInTheDocument();
    expect(calls).toEqual([
      [
        "create_receta",
        {
          data: {
            consulta_id: null,
            paciente_id: 2,
            fecha: "2026-03-02",
            medicamentos:
              '[{"nombre":"Ibuprofeno","dosis":"","frecuencia":"","duracion":"","indicaciones":""}]',
            indicaciones_generales: null,
          },
        },
      ],
    ]);
    await vi.waitFor(() => expect(impresos).toHaveLength(1), { timeout: 5000 });
    expect(impresos[0]).toContain("Paciente:Apaza2, Eva");
    expect(impresos[0]).toContain("C.I.:—");
    expect(impresos[0]).toContain("Fecha:2 de marzo de 2026");
    await vi.waitFor(() => expect(document.getElementById("print-root")).toBeEmptyDOMElement());
    expect(screen.getByLabelText("Paciente")).toHaveValue("");
    expect(screen.queryByText(/^Seleccionado:/)).not.toBeInTheDocument();
    expect(nombres()[0]).toHaveValue("");
  });
});
