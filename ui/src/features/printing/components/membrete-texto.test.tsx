import { render } from "@testing-library/react";
import { describe, expect, it } from "vitest";
import { MembreteTexto } from "@/features/printing/components/membrete-texto";
import { perfilPorDefecto, type PerfilImpreso } from "@/features/printing/perfil-impreso";

function lineas(perfil: PerfilImpreso): string[] {
  const { container } = render(<MembreteTexto perfil={perfil} />);
  const bloque = container.querySelector(".print-membrete") as HTMLElement;
  return Array.from(bloque.children).map((line) => line.textContent ?? "");
}

const completo: PerfilImpreso = {
  nombre: "Ana",
  apellido: "Rojas",
  especialidad: "Medicina General",
  matricula_ministerio_salud: "MP-1234",
  telefono: "70000000",
  direccion_consultorio: "Av. Arce 100",
  ciudad: "La Paz",
};

describe("MembreteTexto", () => {
  it("prints every line of a full profile in order", () => {
    expect(lineas(completo)).toEqual([
      "Dr. Ana Rojas",
      "Medicina General",
      "Matrícula M.S.: MP-1234",
      "Tel.: 70000000",
      "Av. Arce 100",
      "La Paz, Bolivia",
    ]);
  });

  it("leaves out the optional lines the profile does not hold", () => {
    expect(
      lineas({
        ...completo,
        especialidad: null,
        telefono: null,
        direccion_consultorio: null,
        ciudad: null,
      }),
    ).toEqual(["Dr. Ana Rojas", "Matrícula M.S.: MP-1234"]);
  });

  it("prints the city Bolivia as it would any other", () => {
    expect(lineas({ ...completo, ciudad: "Bolivia" })).toContain("Bolivia, Bolivia");
  });

  it("prints the stand-in profile with its empty surname", () => {
    expect(lineas(perfilPorDefecto)).toEqual(["Dr. — ", "Matrícula M.S.: —", "Bolivia, Bolivia"]);
  });
});
