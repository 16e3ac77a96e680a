import { render, screen, waitFor } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { afterEach, describe, expect, it, vi } from "vitest";
import { ToastHost } from "@/components/ui/toast/toast-host";
import { dismiss } from "@/components/ui/toast/toast-queue";
import { OnboardingWizard } from "@/features/wizard/components/onboarding-wizard";
import { toUpsertMedicoPerfil, WIZARD_DEFAULTS } from "@/features/wizard/wizard-form";
import type { MedicoPerfil } from "@/lib/records";
import { deferred, installBridge } from "@/testing/fake-bridge";
import { removeBridge } from "@/testing/recording-bridge";

const VALUES = {
  ...WIZARD_DEFAULTS,
  apellido: "Quispe",
  nombre: "Ana",
  matricula_ministerio_salud: "MS-1",
};

const STORED: MedicoPerfil = {
  id: 1,
  ...toUpsertMedicoPerfil(VALUES),
  created_at: "2026-04-05 14:00:00",
  updated_at: "2026-04-05 14:00:00",
};

describe("toUpsertMedicoPerfil", () => {
  it("sends empty optional texts as null, an empty city as Bolivia and no e-mail", () => {
    expect(toUpsertMedicoPerfil({ ...VALUES, apellido: " ", ciudad: "" })).toEqual({
      nombre: "Ana",
      apellido: " ",
      especialidad: null,
      matricula_ministerio_salud: "MS-1",
      telefono: null,
      email: null,
      direccion_consultorio: null,
      ciudad: "Bolivia",
      membrete_tipo: "texto",
      membrete_imagen_path: null,
    });
  });

  it("keeps typed texts untrimmed", () => {
    const record = toUpsertMedicoPerfil({
      apellido: "Quispe ",
      nombre: " Ana",
      especialidad: "Pediatría",
      matricula_ministerio_salud: "MS-1",
      telefono: "7000",
      ciudad: "Sucre",
      direccion_consultorio: "Av. Arce 1",
    });
    expect(record).toMatchObject({
      apellido: "Quispe ",
      nombre: " Ana",
      especialidad: "Pediatría",
      telefono: "7000",
      ciudad: "Sucre",
      direccion_consultorio: "Av. Arce 1",
    });
  });
});

async function fillStepOneAndReachStepThree(user: ReturnType<typeof userEvent.setup>) {
  await user.type(screen.getByLabelText("Apellido *"), VALUES.apellido);
  await user.type(screen.getByLabelText("Nombre *"), VALUES.nombre);
  await user.type(
    screen.getByLabelText("Matrícula Ministerio de Salud *"),
    VALUES.matricula_ministerio_salud,
  );
  await user.click(screen.getByRole("button", { name: "Continuar →" }));
  // Step one's rules answer asynchronously: wait for step two before pressing its button.
  await screen.findByRole("heading", { name: "Membrete del consultorio" });
  await user.click(screen.getByRole("button", { name: "Continuar →" }));
  await screen.findByRole("heading", { name: "Apariencia" });
}

describe("OnboardingWizard", () => {
  afterEach(() => {
    removeBridge();
    dismiss();
  });

  it("refuses an empty step one with messages, focus on the surname, and no call", async () => {
    const calls = installBridge({});
    const user = userEvent.setup({ delay: null });
    render(<OnboardingWizard onComplete={vi.fn()} />);
    await user.click(screen.getByRole("button", { name: "Continuar →" }));
    await waitFor(() => expect(screen.getAllByText("Requerido")).toHaveLength(3));
    const apellido = screen.getByRole("textbox", { name: "Apellido *" });
    expect(apellido).toHaveFocus();
    // Each message is tied to its field, so a screen reader reads it with the field.
    for (const name of ["Apellido *", "Nombre *", "Matrícula Ministerio de Salud *"]) {
      const field = screen.getByRole("textbox", { name });
      expect(field).toBeInvalid();
      expect(field).toHaveAccessibleDescription("Requerido");
    }
    expect(screen.getByRole("textbox", { name: "Especialidad" })).not.toBeInvalid();
    await user.type(apellido, "Q");
    // The rules run again on each change after a failed submit; the resolver answers later.
    await waitFor(() => expect(screen.getAllByText("Requerido")).toHaveLength(2));
    expect(apellido).not.toBeInvalid();
    expect(apellido).not.toHaveAccessibleDescription();
    expect(screen.getByRole("heading", { name: "Datos del médico" })).toBeInTheDocument();
    expect(calls).toEqual([]);
  });

  it("sends one save while the button is disabled and hands over the stored profile", async () => {
    const upsert = deferred<null>();
    const calls = installBridge({
      upsert_medico_perfil: () => upsert.promise,
      get_medico_perfil: () => STORED,
    });
    const onComplete = vi.fn();
    const user = userEvent.setup({ delay: null });
    render(<OnboardingWizard onComplete={onComplete} />);
    await fillStepOneAndReachStepThree(user);
    await user.click(screen.getByRole("button", { name: "Comenzar →" }));
    const busy = screen.getByRole("button", { name: "Guardando…" });
    expect(busy).toBeDisabled();
    await user.click(busy);
    upsert.resolve(null);
    await waitFor(() => expect(onComplete).toHaveBeenCalledWith(STORED));
    expect(onComplete).toHaveBeenCalledTimes(1);
    expect(calls.map(([command]) => command)).toEqual([
      "upsert_medico_perfil",
      "get_medico_perfil",
    ]);
  });

  it("stays on step three with the error text when the save fails", async () => {
    installBridge({
      upsert_medico_perfil: () => {
        throw "error returned from database: (code: 19) NOT NULL constraint failed";
      },
    });
    const onComplete = vi.fn();
    const user = userEvent.setup({ delay: null });
    render(
      <>
        <OnboardingWizard onComplete={onComplete} />
        <ToastHost />
      </>,
    );
    await fillStepOneAndReachStepThree(user);
    await user.click(screen.getByRole("button", { name: "Comenzar →" }));
    expect(await screen.findByText("Error al guardar")).toBeInTheDocument();
    expect(
      screen.getByText("error returned from database: (code: 19) NOT NULL constraint failed"),
    ).toBeInTheDocument();
    expect(screen.getByRole("button", { name: "Comenzar →" })).toBeEnabled();
    expect(onComplete).not.toHaveBeenCalled();
  });

  it("stays on step three when the profile reads back as null", async () => {
    installBridge({ upsert_medico_perfil: () => null, get_medico_perfil: () => null });
    const onComplete = vi.fn();
    const user = userEvent.setup({ delay: null });
    render(<OnboardingWizard onComplete={onComplete} />);
    await fillStepOneAndReachStepThree(user);
    await user.click(screen.getByRole("button", { name: "Comenzar →" }));
    expect(await screen.findByRole("button", { name: "Comenzar →" })).toBeEnabled();
    expect(screen.getByRole("heading", { name: "Apariencia" })).toBeInTheDocument();
    expect(onComplete).not.toHaveBeenCalled();
  });
});
