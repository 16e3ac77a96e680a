import { render, screen, within } from "@testing-library/react";
import { MemoryRouter } from "react-router-dom";
import { describe, expect, it } from "vitest";
import { AppRoutes } from "@/app/app-routes";
import { NAV_ITEMS, isNavItemActive } from "@/components/layouts/nav-items";
import type { MedicoPerfil } from "@/lib/records";
import { usePerfilStore } from "@/stores/perfil-store";

function renderAt(path: string) {
  return render(
    <MemoryRouter initialEntries={[path]}>
      <AppRoutes />
    </MemoryRouter>,
  );
}

function activeEntries(): string[] {
  const nav = screen.getByRole("navigation");
  return within(nav)
    .getAllByRole("link")
    .filter((link) => link.getAttribute("aria-current") === "page")
    .map((link) => link.textContent ?? "");
}

const PERFIL: MedicoPerfil = {
  id: 1,
  nombre: "Ana",
  apellido: "Quispe",
  especialidad: null,
  matricula_ministerio_salud: "MSP-1",
  telefono: null,
  email: null,
  direccion_consultorio: null,
  ciudad: null,
  membrete_tipo: "texto",
  membrete_imagen_path: null,
  created_at: "2026-01-01 00:00:00",
  updated_at: "2026-01-01 00:00:00",
};

describe("route table", () => {
  it.each([
    ["/", "Dashboard"],
    ["/dashboard", "Dashboard"],
    ["/DASHBOARD", "Dashboard"],
    ["/pacientes", "Pacientes"],
    ["/pacientes/7", "Pacientes"],
    ["/Pacientes/12", "Pacientes"],
    ["/agenda", "Agenda"],
    ["/recetas", "Recetas"],
    ["/certificados", "Certificados"],
    ["/configuracion", "Configuración"],
  ])("%s shows the layout with only %s highlighted", (path, label) => {
    renderAt(path);
    expect(activeEntries()).toEqual([label]);
  });

  it("shows the sidebar and an empty content area below a patient's record", () => {
    renderAt("/pacientes/7/extra");
    expect(screen.getByRole("navigation")).toBeInTheDocument();
    expect(activeEntries()).toEqual(["Pacientes"]);
    expect(screen.getByRole("main")).toHaveTextContent(/^$/);
  });

  it("shows nothing at all for an unknown path", () => {
    const { container } = renderAt("/foo");
    expect(container).toBeEmptyDOMElement();
  });
});

describe("MainLayout", () => {
  it("lists the entries in order, each a link with its label as tooltip", () => {
    renderAt("/dashboard");
    const links = within(screen.getByRole("navigation")).getAllByRole("link");
    expect(links.map((link) => [link.textContent, link.getAttribute("href"), link.title])).toEqual(
      NAV_ITEMS.map((item) => [item.label, item.to, item.label]),
    );
  });

  it("shows the doctor's surname above the version only while a profile is set", () => {
    usePerfilStore.getState().setPerfil(null);
    const { unmount } = renderAt("/dashboard");
    expect(screen.queryByText(/^Dr\. /)).not.toBeInTheDocument();
    expect(screen.getByText("v0.1.0")).toBeInTheDocument();
    unmount();

    usePerfilStore.getState().setPerfil(PERFIL);
    renderAt("/dashboard");
    expect(screen.getByText("Dr. Quispe")).toBeInTheDocument();
    usePerfilStore.getState().setPerfil(null);
  });
});

describe("isNavItemActive", () => {
  it.each([
    ["/agenda", "/agenda", true],
    ["/AGENDA", "/agenda", true],
    ["/pacientes/12/extra", "/pacientes", true],
    // A longer word is another page, not a continuation after "/".
    ["/agendas", "/agenda", false],
    ["/dashboard", "/agenda", false],
  ])("%s against %s is %s", (path, target, expected) => {
    expect(isNavItemActive(path, target)).toBe(expected);
  });
});
