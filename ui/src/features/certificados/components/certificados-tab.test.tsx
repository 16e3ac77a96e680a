import { render, screen, within } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { ToastHost } from "@/components/ui/toast/toast-host";
import { CertificadosTab } from "@/features/certificados/components/certificados-tab";
import type { Certificado, MedicoPerfil } from "@/lib/records";
import { usePerfilStore } from "@/stores/perfil-store";
import { teclearEnCampo } from "@/testing/date-fields";
import { pacienteDePrueba } from "@/testing/fixtures";
import { printsOnceThePicturesArrive, recordBridge, recordPrints } from "@/testing/record-bridge";

const perfil: MedicoPerfil = {
  id: 1,
  nombre: "Ana",
  apellido: "Quispe",
  especialidad: null,
  matricula_ministerio_salud: "MSP-12345",
  telefono: null,
  email: null,
  direccion_consultorio: null,
  ciudad: "La Paz",
  membrete_tipo: "texto",
  membrete_imagen_path: null,
  created_at: "",
  updated_at: "",
};

const paciente = pacienteDePrueba({ id: 3, ci: "4455667" });

const emitido: Certificado = {
  id: 9,
  paciente_id: 3,
  fecha: "2026-02-03",
  texto_certificado: "Texto guardado del certificado",
  created_at: "",
};

function mostrar(lista: Certificado[]) {
  const calls = recordBridge((command) => (command === "get_certificados" ? lista : 10));
  render(
    <>
      <CertificadosTab paciente={paciente} />
      <ToastHost />
    </>,
  );
  return { user: userEvent.setup({ delay: null }), calls };
}

const hoja = () => document.getElementById("print-root") as HTMLElement;

describe("CertificadosTab", () => {
  let impresos: string[];

  beforeEach(() => {
    impresos = recordPrints();
    usePerfilStore.getState().setPerfil(perfil);
  });

  afterEach(() => {
    Reflect.deleteProperty(window, "__VURNA__");
    usePerfilStore.getState().setPerfil(null);
  });

  it("counts no certificates in the plural and shows the empty box", async () => {
    mostrar([]);
    expect(await screen.findByText("Sin certificados emitidos")).toBeInTheDocument();
    expect(screen.getByText("0 certificados")).toBeInTheDocument();
  });

  it("reprints a stored certificate with the place of the current profile", async () => {
    const { user } = mostrar([emitido]);
    expect(await screen.findByText("1 certificado")).toBeInTheDocument();
    expect(screen.getByText("03/02/2026")).toBeInTheDocument();
    usePerfilStore.getState().setPerfil({ ...perfil, ciudad: "Sucre" });
    await user.click(screen.getByRole("button", { name: "Imprimir" }));
    await printsOnceThePicturesArrive(impresos);
    expect(impresos[0]).toContain("Lugar y Fecha:Sucre, 3 de febrero de 2026");
    expect(impresos[0]).toContain("Texto guardado del certificado");
    await vi.waitFor(() => expect(hoja()).toBeEmptyDOMElement());
  });

  it("fills the text from a template, replacing what was typed, and keeps it after a cancel", async () => {
    const { user } = mostrar([]);
    await user.click(screen.getByRole("button", { name: "Nuevo certificado" }));
    const dialogo = screen.getByRole("dialog", { name: "Nuevo certificado médico" });
    expect(within(dialogo).getByText("Apaza, Eva — CI: 4455667")).toBeInTheDocument();
    expect(within(dialogo).getByLabelText("Lugar")).toHaveValue("La Paz");
    const texto = within(dialogo).getByLabelText("El médico que suscribe Certifica:");
    await user.type(texto, "algo escrito antes");
    await user.click(within(dialogo).getByRole("button", { name: "Buena salud" }));
    expect(texto).toHaveValue(
      "Que el/la paciente Eva Apaza, portador/a del C.I. 4455667, se encuentra en BUEN " +
        "ESTADO DE SALUD, apto/a para realizar actividades ________________________________.",
    );
    await user.click(within(dialogo).getByRole("button", { name: "Cancelar" }));
    await user.click(screen.getByRole("button", { name: "Nuevo certificado" }));
    expect(screen.getByLabelText("El médico que suscribe Certifica:")).toHaveValue(
      (texto as HTMLTextAreaElement).value,
    );
  });

  it("refuses a short text and an empty place with their messages", async () => {
    const { user, calls } = mostrar([]);
    await user.click(screen.getByRole("button", { name: "Nuevo certificado" }));
    await user.clear(screen.getByLabelText("Lugar"));
    await user.type(screen.getByLabelText("El médico que suscribe Certifica:"), "123456789");
    await user.click(screen.getByRole("button", { name: "Guardar e imprimir" }));
    expect(await screen.findByText("Ingresa el lugar")).toBeInTheDocument();
    expect(screen.getByText("El certificado debe tener contenido")).toBeInTheDocument();
    expect(screen.getByLabelText("Lugar")).toHaveFocus();
    expect(calls.map(([command]) => command)).toEqual(["get_certificados"]);
  });

  it("saves, prints the typed place, reloads the list and starts the form afresh", async () => {
    const { user, calls } = mostrar([]);
    await user.click(screen.getByRole("button", { name: "Nuevo certificado" }));
    await user.clear(screen.getByLabelText("Lugar"));
    await user.type(screen.getByLabelText("Lugar"), "El Alto");
    await teclearEnCampo(user, "Fecha", "05/04/2026");
    await user.type(screen.getByLabelText("El médico que suscribe Certifica:"), "0123456789");
    await user.click(screen.getByRole("button", { name: "Guardar e imprimir" }));

    await printsOnceThePicturesArrive(impresos);
    expect(impresos[0]).toContain("El Alto, 5 de abril de 2026");
    expect(calls).toContainEqual([
      "create_certificado",
      { data: { paciente_id: 3, fecha: "2026-04-05", texto_certificado: "0123456789" } },
    ]);
    expect(calls.filter(([command]) => command === "get_certificados")).toHaveLength(2);

    await vi.waitFor(() => expect(hoja()).toBeEmptyDOMElement());
    await user.click(screen.getByRole("button", { name: "Nuevo certificado" }));
    expect(screen.getByLabelText("Lugar")).toHaveValue("La Paz");
    expect(screen.getByLabelText("El médico que suscribe Certifica:")).toHaveValue("");
  });

  it("starts the place as Bolivia when the profile has no city", async () => {
    usePerfilStore.getState().setPerfil({ ...perfil, ciudad: null });
    const { user } = mostrar([]);
    await user.click(screen.getByRole("button", { name: "Nuevo certificado" }));
    expect(screen.getByLabelText("Lugar")).toHaveValue("Bolivia");
  });
});
