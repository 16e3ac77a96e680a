import { render, screen, waitFor, within } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { MemoryRouter } from "react-router-dom";
import { afterEach, describe, expect, it } from "vitest";
import { ToastHost } from "@/components/ui/toast/toast-host";
import { dismiss } from "@/components/ui/toast/toast-queue";
import { AntecedentesForm } from "@/features/pacientes/components/antecedentes-form";
import { PacientesPage } from "@/features/pacientes/components/pacientes-page";
import { usePacientesListStore } from "@/features/pacientes/stores/pacientes-list-store";
import { samplePaciente } from "@/features/pacientes/testing/paciente-fixture";
import { installRecordingBridge, removeBridge } from "@/testing/recording-bridge";

// The native side cannot be made to refuse a save or to hold an answer back on demand, so a
// recording bridge answers here; the ordinary roads run against the real host end to end.
const DB_ERROR = "error returned from database: (code: 1299) NOT NULL constraint failed";

afterEach(() => {
  dismiss();
  removeBridge();
  usePacientesListStore.setState({ pacientes: [], total: 0, loading: false });
});

function renderPacientesPage() {
  render(
    <MemoryRouter>
      <PacientesPage />
      <ToastHost />
    </MemoryRouter>,
  );
}

async function submitNuevoPaciente(user: ReturnType<typeof userEvent.setup>) {
  await user.click(screen.getByRole("button", { name: "Nuevo paciente" }));
  const dialog = screen.getByRole("dialog", { name: "Nuevo paciente" });
  await user.type(within(dialog).getByLabelText("Apellido *"), "Quispe");
  await user.type(within(dialog).getByLabelText("Nombre *"), "Ana");
  await user.click(within(dialog).getByRole("button", { name: "Crear paciente" }));
  return dialog;
}

describe("opening the register", () => {
  it("loads at once with no search text, showing Cargando... meanwhile", () => {
    const calls = installRecordingBridge(() => new Promise(() => {}));
    renderPacientesPage();
    expect(screen.getByText("Cargando...")).toBeInTheDocument();
    expect(screen.queryByText("No hay pacientes registrados")).not.toBeInTheDocument();
    expect(calls).toEqual([
      ["get_pacientes", { search: null }],
      ["get_patient_count", {}],
    ]);
  });
});

describe("saving a new patient fails", () => {
  it("in the creation: the notification carries the error text; the dialog keeps the values", async () => {
    const user = userEvent.setup();
    installRecordingBridge((command) => {
      if (command === "create_paciente") return Promise.reject(DB_ERROR);
      return Promise.resolve(command === "get_patient_count" ? 0 : []);
    });
    renderPacientesPage();
    const dialog = await submitNuevoPaciente(user);

    expect(await screen.findByText("Error al crear paciente")).toBeInTheDocument();
    expect(screen.getByText(DB_ERROR)).toBeInTheDocument();
    expect(dialog).toBeInTheDocument();
    expect(within(dialog).getByLabelText("Apellido *")).toHaveValue("Quispe");
    expect(within(dialog).getByRole("button", { name: "Crear paciente" })).toBeEnabled();
  });

  it("in the reload after it: the dialog is closed and the last rows stay", async () => {
    const user = userEvent.setup();
    let created = false;
    const calls = installRecordingBridge((command) => {
      if (command === "create_paciente") {
        created = true;
        return Promise.resolve(9);
      }
      if (created) return Promise.reject("database is locked");
      return Promise.resolve(command === "get_patient_count" ? 1 : [samplePaciente()]);
    });
    renderPacientesPage();
    await screen.findByText("1 paciente registrado");
    await waitFor(() =>
      expect(calls.filter(([command]) => command === "get_pacientes")).toHaveLength(2),
    );
    await submitNuevoPaciente(user);

    expect(await screen.findByText("Error al crear paciente")).toBeInTheDocument();
    expect(screen.getByText("database is locked")).toBeInTheDocument();
    expect(screen.queryByRole("dialog")).not.toBeInTheDocument();
    expect(screen.getByText("Quispe, Ana")).toBeInTheDocument();
    expect(screen.getByText("1 paciente registrado")).toBeInTheDocument();
  });
});

describe("saving the medical history fails", () => {
  it("shows Error al guardar with the error text and keeps what was typed", async () => {
    const user = userEvent.setup();
    installRecordingBridge((command) =>
      command === "upsert_antecedentes" ? Promise.reject(DB_ERROR) : Promise.resolve(null),
    );
    render(
      <>
        <AntecedentesForm pacienteId={4} />
        <ToastHost />
      </>,
    );
    await user.type(screen.getByLabelText("Alergias"), "AINE");
    await user.click(screen.getByRole("button", { name: "Guardar antecedentes" }));

    expect(await screen.findByText("Error al guardar")).toBeInTheDocument();
    expect(screen.getByText(DB_ERROR)).toBeInTheDocument();
    expect(screen.getByLabelText("Alergias")).toHaveValue("AINE");
    expect(screen.getByRole("button", { name: "Guardar antecedentes" })).toBeEnabled();
  });
});
