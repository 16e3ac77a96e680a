import { describe, expect, it } from "vitest";
import { plantillasCertificado } from "@/features/certificados/plantillas-certificado";
import { certificadoFormSchema } from "@/features/certificados/certificado-form-values";

const DIAS = "_______";
const BLANCO = "________________________________";

describe("plantillasCertificado", () => {
  const paciente = { nombre: "Eva", apellido: "Apaza", ci: "4455667" };

  it.each([
    [
      "Reposo médico",
      "Que el/la paciente Eva Apaza, portador/a del C.I. 4455667, ha sido atendido/a en " +
        `consulta médica y requiere REPOSO ABSOLUTO por ${DIAS} días a partir de la fecha, ` +
        `por padecer ${BLANCO}.`,
    ],
    [
      "Buena salud",
      "Que el/la paciente Eva Apaza, portador/a del C.I. 4455667, se encuentra en BUEN " +
        `ESTADO DE SALUD, apto/a para realizar actividades ${BLANCO}.`,
    ],
    [
      "Referencia",
      "Que el/la paciente Eva Apaza, portador/a del C.I. 4455667, es referido/a al servicio " +
        `de ${BLANCO} para evaluación y tratamiento por presentar ${BLANCO}.`,
    ],
  ])("%s reads its fixed text", (label, texto) => {
    const plantilla = plantillasCertificado.find((item) => item.label === label);
    expect(plantilla?.texto(paciente)).toBe(texto);
  });

  it("keeps the order of the buttons", () => {
    expect(plantillasCertificado.map((item) => item.label)).toEqual([
      "Reposo médico",
      "Buena salud",
      "Referencia",
    ]);
  });

  it.each([null, ""])("writes a dash for a patient whose C.I. is %j", (ci) => {
    for (const plantilla of plantillasCertificado) {
      expect(plantilla.texto({ ...paciente, ci })).toContain("portador/a del C.I. —,");
    }
  });
});

describe("certificadoFormSchema", () => {
  const valido = { lugar: "La Paz", fecha: "2026-04-05", texto_certificado: "0123456789" };

  function mensajes(values: typeof valido): string[] {
    const result = certificadoFormSchema.safeParse(values);
    return result.success ? [] : result.error.issues.map((issue) => issue.message);
  }

  it.each([
    ["a text of 10 characters", valido, []],
    ["a text of 10 blanks", { ...valido, texto_certificado: " ".repeat(10) }, []],
    [
      "a text of 9 characters",
      { ...valido, texto_certificado: "012345678" },
      ["El certificado debe tener contenido"],
    ],
    ["an empty place", { ...valido, lugar: "" }, ["Ingresa el lugar"]],
    ["a place of one blank", { ...valido, lugar: " " }, []],
  ])("%s", (_case, values, expected) => {
    expect(mensajes(values)).toEqual(expected);
  });

  it("refuses an empty date", () => {
    expect(certificadoFormSchema.safeParse({ ...valido, fecha: "" }).success).toBe(false);
  });
});
