import { render, screen, within } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { ConsultaCard } from "@/features/consultas/components/consulta-card";
import type { Consulta, Receta } from "@/lib/records";
import { pacienteDePrueba } from "@/testing/fixtures";
import { recordBridge, recordPrints } from "@/testing/record-bridge";

const consulta: Consulta = {
  id: 5,
  paciente_id: 1,
  fecha: "2026-02-14",
  pa_sistolica: 120,
  pa_diastolica: 80,
  frecuencia_cardiaca: null,
  temperatura: 37.0,
  saturacion_oxigeno: null,
  frecuencia_respiratoria: 18,
  peso: null,
  talla: null,
  imc: null,
  motivo_consulta: "Dolor de oído",
  anamnesis: null,
  exploracion_fisica: "",
  diagnostico: "Otitis media",
  cie10_codigo: "H66.9",
  tratamiento: "Amoxicilina\n7 días",
  observaciones: null,
  proxima_cita: "2026-02-21",
  created_at: "",
};

function receta(id: number, medicamentos: string): Receta {
  return {
    id,
    consulta_id: 5,
    paciente_id: 1,
    fecha: "2026-02-14",
    medicamentos,
    indicaciones_generales: null,
    created_at: "",
  };
}

const RECETAS = [
  receta(2, "no es json"),
  receta(1, '[{"nombre":"Ibuprofeno"},{"nombre":"Paracetamol"}]'),
];

describe("ConsultaCard", () => {
  let impresos: string[];

  beforeEach(() => {
    impresos = recordPrints();
  });

  afterEach(() => {
    Reflect.deleteProperty(window, "__VURNA__");
  });

  it("opens to the recorded values, without the respiratory rate or empty texts", async () => {
    const calls = recordBridge(() => []);
    const user = userEvent.setup({ delay: null });
    render(<ConsultaCard consulta={consulta} paciente={pacienteDePrueba()} />);
    const cabecera = screen.getByRole("button", { name: /Otitis media/ });
    expect(cabecera).toHaveTextContent("Otitis media14/02/2026H66.9");
    expect(screen.queryByText("PA")).not.toBeInTheDocument();

    await user.click(cabecera);
    expect(screen.getByText("120/80 mmHg")).toBeInTheDocument();
    expect(screen.getByText("37°C")).toBeInTheDocument();
    expect(screen.queryByText(/rpm|18/)).not.toBeInTheDocument();
    expect(screen.getByText("Motivo")).toBeInTheDocument();
    expect(screen.queryByText("Exploración física")).not.toBeInTheDocument();
    expect(screen.getByText("Próxima cita:")).toHaveTextContent("Próxima cita: 21/02/2026");
    expect(await screen.findByText("Sin recetas en esta consulta")).toBeInTheDocument();
    expect(calls).toEqual([["get_recetas_consulta", { consultaId: 5 }]]);
  });

  it("lists prescriptions by drug count and reprints an unreadable one without drugs", async () => {
    recordBridge(() => RECETAS);
    const user = userEvent.setup({ delay: null });
    render(<ConsultaCard consulta={consulta} paciente={pacienteDePrueba({ ci: "123" })} />);
    await user.click(screen.getByRole("button", { name: /Otitis media/ }));
    expect(await screen.findByText("Recetas (2)")).toBeInTheDocument();
    const filas = screen.getAllByRole("listitem");
    expect(filas.map((fila) => fila.textContent)).toEqual([
      "0 medicamentos14/02/2026Imprimir",
      "2 medicamentos14/02/2026Imprimir",
    ]);

    await user.click(within(filas[0]).getByRole("button", { name: "Imprimir" }));
    await vi.waitFor(() => expect(impresos).toHaveLength(1), { timeout: 5000 });
    expect(impresos[0]).toContain("Receta Médica");
    expect(impresos[0]).toContain("Paciente:Apaza, Eva");
    expect(impresos[0]).toContain("C.I.:123");
    expect(impresos[0]).not.toMatch(/\d\. /);
    expect(impresos[0]).toContain("Documento emitido por Vurna — Sistema Médico · Bolivia");
  });
});
