import { render, screen, within } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { afterEach, describe, expect, it, vi } from "vitest";
import { ConsultaForm } from "@/features/consultas/components/consulta-form";
import { campoFechaHora, textoDelCampo, vaciarCampo } from "@/testing/date-fields";
import { pacienteDePrueba } from "@/testing/fixtures";
import { recordBridge } from "@/testing/record-bridge";

const paciente = pacienteDePrueba({ id: 4, nombre: "Luis", apellido: "Mamani" });

function mostrar() {
  const onSuccess = vi.fn();
  render(<ConsultaForm paciente={paciente} onSuccess={onSuccess} onCancel={() => {}} />);
  return { user: userEvent.setup({ delay: null }), onSuccess };
}

describe("ConsultaForm", () => {
  afterEach(() => {
    vi.useRealTimers();
    Reflect.deleteProperty(window, "__VURNA__");
  });

  it("starts on today's local date, not the UTC date, in the evening", () => {
    const tz = process.env.TZ;
    process.env.TZ = "America/La_Paz";
    try {
      vi.useFakeTimers({ toFake: ["Date"] });
      // 21:30 in Bolivia on 5 April is already 01:30 UTC on 6 April.
      vi.setSystemTime(new Date("2026-04-06T01:30:00Z"));
      mostrar();
      expect(textoDelCampo("Fecha")).toBe("05/04/2026");
    } finally {
      process.env.TZ = tz;
    }
  });

  it("shows the index and its class while weight and height are typed", async () => {
    const { user } = mostrar();
    const imc = screen.getByLabelText(/^IMC/);
    expect(imc).toHaveTextContent("—");
    await user.type(screen.getByLabelText(/^Peso/), "70");
    await user.type(screen.getByLabelText(/^Talla/), "175");
    expect(imc).toHaveTextContent("22.9 (Normal)");
    expect(screen.getByText("(Normal)")).toHaveStyle({ color: "#16A34A" });
    await user.clear(screen.getByLabelText(/^Talla/));
    await user.type(screen.getByLabelText(/^Talla/), "0");
    expect(imc).toHaveTextContent("—");
  });

  it("asks for the diagnosis and sends nothing without it", async () => {
    const calls = recordBridge(() => 1);
    const { user } = mostrar();
    await user.click(screen.getByRole("button", { name: "Guardar consulta" }));
    expect(await screen.findByText("El diagnóstico es requerido")).toBeInTheDocument();
    expect(screen.getByLabelText(/^Diagnóstico/)).toHaveFocus();
    expect(calls).toEqual([]);
    await user.type(screen.getByLabelText(/^Diagnóstico/), "x");
    expect(screen.queryByText("El diagnóstico es requerido")).not.toBeInTheDocument();
  });

  it("refuses an empty date without a message and moves the focus to it", async () => {
    const calls = recordBridge(() => 1);
    const { user } = mostrar();
    await user.type(screen.getByLabelText(/^Diagnóstico/), "Gripe");
    await vaciarCampo(user, "Fecha");
    expect(textoDelCampo("Fecha")).toBe("dd/mm/aaaa");
    await user.click(screen.getByRole("button", { name: "Guardar consulta" }));
    expect(within(campoFechaHora("Fecha")).getAllByRole("spinbutton")[0]).toHaveFocus();
    expect(campoFechaHora("Fecha")).not.toHaveAccessibleDescription();
    expect(calls).toEqual([]);
  });

  it("reads a decimal comma as the doctor means it and shows the index of what is sent", async () => {
    const calls = recordBridge(() => 3);
    const { user, onSuccess } = mostrar();
    await user.type(screen.getByLabelText(/^Temperatura/), "36,5");
    await user.type(screen.getByLabelText(/^Peso/), "70");
    await user.type(screen.getByLabelText(/^Talla/), "170,5");
    expect(screen.getByLabelText(/^IMC/)).toHaveTextContent("24.1 (Normal)");
    await user.type(screen.getByLabelText(/^Diagnóstico/), "Gripe");
    await user.click(screen.getByRole("button", { name: "Guardar consulta" }));
    await vi.waitFor(() => expect(onSuccess).toHaveBeenCalledWith(3));
    expect(calls[0][1].data).toMatchObject({
      temperatura: 36.5,
      peso: 70,
      talla: 170.5,
      imc: 24.1,
    });
  });

  it("steps with the arrow keys by the field's step, from the typed value", async () => {
    const { user } = mostrar();
    const talla = screen.getByLabelText(/^Talla/);
    await user.type(talla, "170{ArrowUp}");
    expect(talla).toHaveValue("170.5");
    const temperatura = screen.getByLabelText(/^Temperatura/);
    await user.type(temperatura, "36,5{ArrowDown}{ArrowDown}");
    expect(temperatura).toHaveValue("36,3");
  });

  it("stops a text that is no number with a message under its field until it is mended", async () => {
    const calls = recordBridge(() => 5);
    const { user, onSuccess } = mostrar();
    const temperatura = screen.getByLabelText(/^Temperatura/);
    await user.type(temperatura, "36..5");
    await user.type(screen.getByLabelText(/^Diagnóstico/), "Gripe");
    await user.click(screen.getByRole("button", { name: "Guardar consulta" }));
    const mensaje = await screen.findByText("Número inválido");
    expect(temperatura).toHaveFocus();
    expect(temperatura).toHaveAttribute("aria-invalid", "true");
    expect(temperatura).toHaveAttribute("aria-describedby", mensaje.id);
    expect(calls).toEqual([]);

    await user.clear(temperatura);
    await user.type(temperatura, "36.5");
    expect(screen.queryByText("Número inválido")).not.toBeInTheDocument();
    await user.click(screen.getByRole("button", { name: "Guardar consulta" }));
    await vi.waitFor(() => expect(onSuccess).toHaveBeenCalledWith(5));
    expect(calls[0][1].data).toMatchObject({ temperatura: 36.5 });
  });

  it("saves the record and hands back the new id", async () => {
    const calls = recordBridge(() => 12);
    const { user, onSuccess } = mostrar();
    await user.type(screen.getByLabelText(/^SpO₂/), "101");
    await user.type(screen.getByLabelText(/^Diagnóstico/), "Gripe");
    await user.click(screen.getByRole("button", { name: "Guardar consulta" }));
    await vi.waitFor(() => expect(onSuccess).toHaveBeenCalledWith(12));
    expect(calls).toHaveLength(1);
    const [command, args] = calls[0];
    expect(command).toBe("create_consulta");
    expect(args.data).toMatchObject({
      paciente_id: 4,
      saturacion_oxigeno: null,
      diagnostico: "Gripe",
      imc: null,
    });
  });
});
