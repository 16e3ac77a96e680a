import { render, screen } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { describe, expect, it, vi } from "vitest";
import { PacienteForm } from "@/features/pacientes/components/paciente-form";
import { samplePaciente } from "@/features/pacientes/testing/paciente-fixture";

const PACIENTE = samplePaciente();

function renderForm(props: Partial<Parameters<typeof PacienteForm>[0]> = {}) {
  const onSubmit = vi.fn(async () => {});
  render(<PacienteForm onSubmit={onSubmit} onCancel={() => {}} loading={false} {...props} />);
  return onSubmit;
}

describe("PacienteForm", () => {
  it("reports the empty names, focuses the first and sends nothing", async () => {
    const user = userEvent.setup();
    const onSubmit = renderForm();
    await user.click(screen.getByRole("button", { name: "Crear paciente" }));
    expect(screen.getAllByText("Requerido")).toHaveLength(2);
    expect(screen.getByLabelText("Apellido *")).toHaveFocus();
    expect(onSubmit).not.toHaveBeenCalled();

    // After a failed submit every change checks again.
    await user.type(screen.getByLabelText("Apellido *"), "Q");
    expect(screen.getAllByText("Requerido")).toHaveLength(1);
  });

  it("refuses an address without a dotted domain with Email inválido", async () => {
    const user = userEvent.setup();
    const onSubmit = renderForm();
    await user.type(screen.getByLabelText("Apellido *"), "Quispe");
    await user.type(screen.getByLabelText("Nombre *"), "Ana");
    await user.type(screen.getByLabelText("Email"), "a@b");
    await user.click(screen.getByRole("button", { name: "Crear paciente" }));
    expect(screen.getByText("Email inválido")).toBeInTheDocument();
    expect(screen.getByLabelText("Email")).toHaveFocus();
    expect(onSubmit).not.toHaveBeenCalled();
  });

  it("edits a patient: stored values shown, no choice sends a null sex", async () => {
    const user = userEvent.setup();
    const onSubmit = renderForm({ paciente: PACIENTE });
    expect(screen.getByLabelText("Apellido *")).toHaveValue("Quispe");
    expect(screen.getByLabelText("Sexo")).toHaveValue("F");
    await user.selectOptions(screen.getByLabelText("Sexo"), "— Seleccionar —");
    await user.click(screen.getByRole("button", { name: "Guardar cambios" }));
    expect(onSubmit).toHaveBeenCalledExactlyOnceWith(
      expect.objectContaining({ apellido: "Quispe", sexo: null, fecha_nacimiento: "1990-06-15" }),
    );
  });

  it("disables both buttons while the caller saves", () => {
    renderForm({ loading: true });
    expect(screen.getByRole("button", { name: "Guardando..." })).toBeDisabled();
    expect(screen.getByRole("button", { name: "Cancelar" })).toBeDisabled();
  });
});
