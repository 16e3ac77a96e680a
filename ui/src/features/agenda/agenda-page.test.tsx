import { render, screen, within } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { afterEach, describe, expect, it } from "vitest";
import { ToastHost } from "@/components/ui/toast/toast-host";
import { dismiss } from "@/components/ui/toast/toast-queue";
import { AgendaPage } from "@/features/agenda/components/agenda-page";
import type { Paciente } from "@/lib/records";
import { teclearEnCampo } from "@/testing/date-fields";
import { installBridge } from "@/testing/fake-bridge";
import { removeBridge } from "@/testing/recording-bridge";
import { makeCita } from "@/testing/record-fixtures";
import { todayLocalIso } from "@/lib/dates";

const PACIENTE = { id: 7, nombre: "Ana", apellido: "Quispe", ci: null } as Paciente;

function renderPage() {
  render(
    <>
      <AgendaPage />
      <ToastHost />
    </>,
  );
}

describe("AgendaPage failures", () => {
  afterEach(() => {
    removeBridge();
    dismiss();
  });

  it("keeps the dialog open with what was entered when booking fails", async () => {
    const calls = installBridge({
      get_citas: () => [],
      get_pacientes: () => [PACIENTE],
      create_cita: () => {
        throw "error returned from database: (code: 787) FOREIGN KEY constraint failed";
      },
    });
    const user = userEvent.setup({ delay: null });
    renderPage();
    await user.click(screen.getByRole("button", { name: "Nueva cita" }));
    const dialog = await screen.findByRole("dialog");
    await user.click(await within(dialog).findByRole("option", { name: "Quispe, Ana" }));
    await teclearEnCampo(user, "Fecha *", "09042026", dialog);
    await user.type(within(dialog).getByLabelText("Motivo"), "Control");
    await user.click(within(dialog).getByRole("button", { name: "Crear cita" }));
    expect(await screen.findByText("Error")).toBeInTheDocument();
    expect(
      screen.getByText("error returned from database: (code: 787) FOREIGN KEY constraint failed"),
    ).toBeInTheDocument();
    expect(screen.getByRole("dialog")).toBeInTheDocument();
    expect(within(dialog).getByLabelText("Motivo")).toHaveValue("Control");
    expect(within(dialog).getByRole("button", { name: "Crear cita" })).toBeEnabled();
    expect(calls.filter(([command]) => command === "create_cita")).toEqual([
      [
        "create_cita",
        {
          data: {
            paciente_id: 7,
            fecha_hora: "2026-04-09T09:00:00",
            motivo: "Control",
            notas: null,
          },
        },
      ],
    ]);
  });

  it("reports a failed state change and keeps the week as it was", async () => {
    const cita = makeCita({ id: 3, paciente_id: 7, fecha_hora: `${todayLocalIso()}T10:00:00` });
    const calls = installBridge({
      get_citas: () => [cita],
      update_cita_estado: () => {
        throw "pool timed out while waiting for an open connection";
      },
    });
    const user = userEvent.setup({ delay: null });
    renderPage();
    await screen.findByText("Quispe, Ana");
    await user.click(screen.getByRole("button", { name: "Cancelar" }));
    expect(await screen.findByText("Error")).toBeInTheDocument();
    expect(
      screen.getByText("pool timed out while waiting for an open connection"),
    ).toBeInTheDocument();
    expect(calls.map(([command]) => command)).toEqual(["get_citas", "update_cita_estado"]);
  });
});
