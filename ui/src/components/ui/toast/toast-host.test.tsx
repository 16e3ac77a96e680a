import { act, fireEvent, render, screen } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { afterEach, describe, expect, it, vi } from "vitest";
import { ToastHost } from "@/components/ui/toast/toast-host";
import { dismiss, toast } from "@/components/ui/toast/toast-queue";

// The queue is module state shared by the whole page; every case leaves it closed.
afterEach(() => {
  act(() => dismiss());
  vi.useRealTimers();
});

describe("notifications", () => {
  it("numbers them from 1 and shows only the newest", () => {
    render(<ToastHost />);
    let first = { id: "" };
    act(() => {
      first = toast({ title: "Paciente guardado" });
      toast({ title: "Error al guardar", description: "disk full", variant: "destructive" });
    });
    expect(first.id).toBe("1");
    expect(screen.queryByText("Paciente guardado")).not.toBeInTheDocument();
    expect(screen.getByText("Error al guardar")).toBeInTheDocument();
    expect(screen.getByText("disk full")).toBeInTheDocument();
  });

  it("closes by itself after 5 seconds", () => {
    vi.useFakeTimers();
    render(<ToastHost />);
    act(() => {
      toast({ title: "Cita creada" });
    });
    act(() => vi.advanceTimersByTime(4_900));
    expect(screen.getByText("Cita creada")).toBeInTheDocument();
    act(() => vi.advanceTimersByTime(200));
    expect(screen.queryByText("Cita creada")).not.toBeInTheDocument();
  });

  it("holds open while the pointer is over the area", () => {
    vi.useFakeTimers();
    render(<ToastHost />);
    act(() => {
      toast({ title: "Receta guardada" });
    });
    const area = screen.getByRole("region");
    fireEvent.pointerMove(area);
    act(() => vi.advanceTimersByTime(8_000));
    expect(screen.getByText("Receta guardada")).toBeInTheDocument();
    fireEvent.pointerLeave(area);
    act(() => vi.advanceTimersByTime(5_100));
    expect(screen.queryByText("Receta guardada")).not.toBeInTheDocument();
  });

  it("closes on its handle's dismiss", () => {
    render(<ToastHost />);
    let handle = { dismiss: () => {} };
    act(() => {
      handle = toast({ title: "Perfil actualizado" });
    });
    act(() => handle.dismiss());
    expect(screen.queryByText("Perfil actualizado")).not.toBeInTheDocument();
  });

  it("names the area, the announcement and the close control in Spanish", async () => {
    // Fake time: the announcement lives for one second only, however slow the machine.
    vi.useFakeTimers();
    render(<ToastHost />);
    act(() => {
      toast({ title: "Cita creada", description: "Lunes 09:00" });
    });
    act(() => vi.advanceTimersByTime(50));
    expect(screen.getByRole("region", { name: "Notificaciones (F8)" })).toBeInTheDocument();
    expect(screen.getByRole("status")).toHaveTextContent(/^Notificación Cita creada/);
    vi.useRealTimers();
    // With the keyboard: the area's swipe handling asks for pointer capture, which jsdom lacks.
    const user = userEvent.setup({ delay: null });
    act(() => screen.getByRole("button", { name: "Cerrar" }).focus());
    await user.keyboard("{Enter}");
    expect(screen.queryByText("Cita creada")).not.toBeInTheDocument();
  });
});
